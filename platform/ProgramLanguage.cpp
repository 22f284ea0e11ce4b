#include "ProgramLanguage.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtDebug>

void SetUpProgramLanguage(QApplication& app) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);

    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        // The program still runs; Qt's standard texts then stay English.
        qWarning("Qt's Chinese translations (qtbase_zh_CN.qm) are missing from %s",
                 qPrintable(folder));
        delete translator;
    }
}
