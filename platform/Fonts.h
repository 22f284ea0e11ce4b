#pragma once

class QApplication;

// Maps the font faces that the designs name onto the installed Arphic faces.
void InstallFontSubstitutes();

// Loads Qt's own translations for the system locale (standard buttons and dialogs).
void InstallQtTranslations(QApplication& app);
