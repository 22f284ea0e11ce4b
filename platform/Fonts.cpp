/*
 * Registers substitute font families that Qt tries in list order: UKai first for three faces,
 * UMing first for 宋体.
 */
#include "Fonts.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutes() {
    const QString kai = QStringLiteral("AR PL UKai CN");
    const QString ming = QStringLiteral("AR PL UMing CN");
    for (const auto* face : {"华文行楷", "楷体_GB2312", "隶书"})
        QFont::insertSubstitutions(QString::fromUtf8(face), {kai, ming});
    QFont::insertSubstitutions(QStringLiteral("宋体"), {ming, kai});
}
