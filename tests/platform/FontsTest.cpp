/*
 * Checks through QFontInfo which family Qt really picks for each Chinese face name once the
 * substitutes are installed, so it passes only where both Arphic fonts are present.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

#include "Fonts.h"

namespace {

TEST(InstallFontSubstitutes, TheDesignsFacesResolveToTheArphicFaces) {
    InstallFontSubstitutes();
    const struct {
        const char* face;
        const char* resolved;
    } cases[] = {
        {"华文行楷", "AR PL UKai CN"},
        {"楷体_GB2312", "AR PL UKai CN"},
        {"隶书", "AR PL UKai CN"},
        {"宋体", "AR PL UMing CN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(c.face))).family(), c.resolved) << c.face;
}

}  // namespace
