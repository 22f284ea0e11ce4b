#include "ProgramLanguage.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtDebug>
#include <memory>

void SetUpProgramLanguage(QApplication& app) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);

    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        // The program still runs; Qt's standard texts then stay English.
        qWarning("Qt's Chinese translations (qtbase_zh_CN.qm) are missing from %s",
                 qPrintable(folder));
        return;
    }
    // The application owns the translator for as long as it runs.
    translator->setParent(&app);
    QCoreApplication::installTranslator(translator.release());
}
