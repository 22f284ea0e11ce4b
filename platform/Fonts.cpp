#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallFontSubstitutes() {
    const QString kai = QStringLiteral("AR PL UKai CN");
    const QString ming = QStringLiteral("AR PL UMing CN");
    for (const auto* face : {"华文行楷", "楷体_GB2312", "隶书"})
        QFont::insertSubstitutions(QString::fromUtf8(face), {kai, ming});
    QFont::insertSubstitutions(QStringLiteral("宋体"), {ming, kai});
}

void InstallQtTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    // Without translations for the locale Qt's own English texts stay.
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}
