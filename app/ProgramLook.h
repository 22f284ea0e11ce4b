#pragma once

class QApplication;

// What the program sets up before its main window: its resources and icon, the font faces the
// designs name, its language (Chinese, whatever the session's locale), the 12-pixel Song face as
// the default font (the designs are laid out for it) and the program's style sheet.
void SetUpProgramLook(QApplication& app);
