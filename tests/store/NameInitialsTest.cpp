#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <set>
#include <string_view>

#include "Conversions.h"
#include "NameInitials.h"
#include "PinyinReadingTable.h"

namespace {

struct NameCase {
    const char* name;  // UTF-8
    const char* initials;
};

class NameInitialsCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameInitialsCases, GivesTheInitialsOfTheTwoBytePieces) {
    const NameCase& c = GetParam();
    EXPECT_EQ(NameInitials(QString::fromUtf8(c.name)), QString::fromLatin1(c.initials));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameInitialsCases,
    ::testing::Values(
        // Two-letter initials and syllables without an initial consonant.
        NameCase{"中国", "zhg"}, NameCase{"安徽", "anh"}, NameCase{"茶杯", "chb"},
        // Nothing to contribute.
        NameCase{"", ""}, NameCase{"Cup 250ml", ""}, NameCase{"ＡＢＣ１２３", ""},
        NameCase{"，。！", ""},
        // An odd byte length ends with a one-byte piece that adds nothing.
        NameCase{"中国A", "zhg"},
        // A中国 is 41 D6 | D0 B9 | FA: the middle piece is the character D0B9 (泄).
        NameCase{"A中国", "x"},
        // After two single-byte characters the pieces are aligned again: 41 D6 | D0 42 | B9 FA.
        NameCase{"A中B国", "g"}, NameCase{"AB中国", "zhg"},
        // A space shifts the window too: B2E8 | 20 B1 | AD.
        NameCase{"茶 杯", "ch"},
        // GBK characters outside the GB2312 block: lead byte 0x81, trail byte 0x40, lead 0xF8.
        NameCase{"丂", ""}, NameCase{"癅", ""}, NameCase{"鳣", ""}, NameCase{"中丂国", "zhg"}));

struct ReadingCase {
    QByteArray piece;
    int reading;
    const char* part;
};

class PinyinInitialCases : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(PinyinInitialCases, GivesThePartOfTheNumberedReading) {
    const ReadingCase& c = GetParam();
    EXPECT_EQ(PinyinInitial(c.piece, c.reading), QString::fromLatin1(c.part));
}

// 肮 (B0B9) reads ang, hang, gang; 长 (B3A4) zhang, chang; 中 (D6D0) zhong alone.
INSTANTIATE_TEST_SUITE_P(
    Readings, PinyinInitialCases,
    ::testing::Values(ReadingCase{"\xB0\xB9", -1, "ang"}, ReadingCase{"\xB0\xB9", 0, "ang"},
                      ReadingCase{"\xB0\xB9", 1, "ang"}, ReadingCase{"\xB0\xB9", 2, "h"},
                      ReadingCase{"\xB0\xB9", 3, "g"}, ReadingCase{"\xB0\xB9", 4, ""},
                      ReadingCase{"\xB3\xA4", 0, "zh"}, ReadingCase{"\xB3\xA4", 2, "ch"},
                      ReadingCase{"\xB3\xA4", 3, ""}, ReadingCase{"\xD6\xD0", 0, "zh"},
                      ReadingCase{"\xD6\xD0", 1, "zh"}, ReadingCase{"\xD6\xD0", 2, ""},
                      ReadingCase{"\xD6\xD0", 3, ""}, ReadingCase{"\xD6\xD0", 4, ""},
                      // Bytes after the second are not looked at.
                      ReadingCase{"\xD6\xD0\xB9\xFA", 1, "zh"},
                      // Too short, an empty code of the block, and codes outside it.
                      ReadingCase{"", 1, ""}, ReadingCase{"\xD6", 1, ""},
                      ReadingCase{"\xD7\xFA", 1, ""}, ReadingCase{"\xD7\xFE", 1, ""},
                      ReadingCase{"\xAF\xA1", 1, ""}, ReadingCase{"\xF8\xA1", 1, ""},
                      ReadingCase{"\xB0\xA0", 1, ""}, ReadingCase{"\xB0\xFF", 1, ""}));

TEST(PinyinReadingTableTest, EveryCharacterHasReadingsWithAllowedInitialParts) {
    const std::set<std::string_view> allowed = {
        "zh", "ch", "sh", "b",  "p",  "m",  "f",  "d",  "t",   "n",   "l", "g",
        "k",  "h",  "j",  "q",  "x",  "r",  "z",  "c",  "s",   "y",   "w", "a",
        "o",  "e",  "ai", "ei", "ao", "ou", "an", "en", "ang", "eng", "er"};
    const auto parts = PinyinReadingTable::InitialParts();
    EXPECT_EQ(std::set<std::string_view>(parts.begin(), parts.end()), allowed);

    int characters = 0;
    for (int b1 = 0xB0; b1 <= 0xF7; ++b1) {
        for (int b2 = 0xA1; b2 <= 0xFE; ++b2) {
            const QByteArray code = QByteArray().append(char(b1)).append(char(b2));
            const QString at = QString::number(b1 * 256 + b2, 16);
            const int count = PinyinReadingTable::ReadingCount(b1, b2);
            if (b1 == 0xD7 && b2 >= 0xFA) {
                EXPECT_EQ(count, 0) << at.toStdString();
                continue;
            }
            ++characters;
            EXPECT_GE(count, 1) << at.toStdString();
            EXPECT_LE(count, PinyinReadingTable::MaxReadings) << at.toStdString();
            for (int k = 0; k < PinyinReadingTable::MaxReadings; ++k) {
                const std::string_view part = PinyinReadingTable::InitialPart(b1, b2, k);
                if (k < count) {
                    EXPECT_TRUE(allowed.contains(part)) << at.toStdString() << " reading " << k;
                } else {
                    EXPECT_TRUE(part.empty()) << at.toStdString() << " reading " << k;
                }
            }
            // The character as text goes through the GBK conversion back to its own code.
            const QString character = QStringDecoder("GBK").decode(code);
            ASSERT_EQ(character.size(), 1) << at.toStdString();
            EXPECT_EQ(GbkBytes(character), code) << at.toStdString();
            EXPECT_EQ(NameInitials(character), PinyinInitial(code, 1)) << at.toStdString();
        }
    }
    EXPECT_EQ(characters, 6763);
}

}  // namespace
