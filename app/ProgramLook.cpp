/*
 * Applies the application-wide icon, fonts, language and style sheet, in one call made after
 * QApplication exists.
 */
#include "ProgramLook.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>

#include "DesignResources.h"
#include "Fonts.h"
#include "ProgramLanguage.h"

void SetUpProgramLook(QApplication& app) {
    // Comes first, as the icon and style sheet paths below lie in these resources.
    InitDesignResources();
    QIcon icon(QStringLiteral(":/icons/app.png"));
    icon.addFile(QStringLiteral(":/icons/app-64.png"));
    QApplication::setWindowIcon(icon);
    InstallFontSubstitutes();
    SetUpProgramLanguage(app);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    // If it cannot be opened, the program runs unstyled.
    QFile styleSheet(QStringLiteral(":/program.qss"));
    if (styleSheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
}
