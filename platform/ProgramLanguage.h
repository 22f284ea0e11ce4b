#pragma once

class QApplication;

// The program speaks Chinese whatever the session's locale: Qt's own texts (standard buttons,
// dialogs) come from Qt's zh_CN translations, and Chinese (China) is the locale of every widget
// created afterwards (the calendar's month and weekday names). Number texts do not depend on it.
void SetUpProgramLanguage(QApplication& app);
