#pragma once

// Maps the font faces that the designs name onto the installed Arphic faces.
void InstallFontSubstitutes();
