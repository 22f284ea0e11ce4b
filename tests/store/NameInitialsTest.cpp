#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "Conversions.h"
#include "NameInitials.h"
#include "PinyinReadingTable.h"
#include "TestCaseNames.h"

namespace {

struct NameCase {
    const char* label;
    const char* name;  // UTF-8
    const char* initials;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << '"' << c.name << "\" gives \"" << c.initials << '"';
}

class NameInitialsCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameInitialsCases, GivesTheInitialsOfTheTwoBytePieces) {
    const NameCase& c = GetParam();
    EXPECT_EQ(NameInitials(QString::fromUtf8(c.name)), QString::fromLatin1(c.initials));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameInitialsCases,
    ::testing::Values(
        // Two-letter initials and syllables without an initial consonant.
        NameCase{"zhong guo", "中国", "zhg"}, NameCase{"an hui", "安徽", "anh"},
        NameCase{"cha bei", "茶杯", "chb"},
        // Nothing to contribute.
        NameCase{"empty", "", ""}, NameCase{"latin and digits", "Cup 250ml", ""},
        NameCase{"full width latin and digits", "ＡＢＣ１２３", ""},
        NameCase{"full width punctuation", "，。！", ""},
        // An odd byte length ends with a one-byte piece that adds nothing.
        NameCase{"odd byte length", "中国A", "zhg"},
        // A中国 is 41 D6 | D0 B9 | FA: the middle piece is the character D0B9 (泄).
        NameCase{"latin first shifts the pieces", "A中国", "x"},
        // After two single-byte characters the pieces are aligned again: 41 D6 | D0 42 | B9 FA.
        NameCase{"second latin aligns again", "A中B国", "g"},
        NameCase{"two latin first", "AB中国", "zhg"},
        // A space shifts the window too: B2E8 | 20 B1 | AD.
        NameCase{"space shifts the pieces", "茶 杯", "ch"},
        // GBK characters outside the GB2312 block: lead byte 0x81, trail byte 0x40, lead 0xF8.
        NameCase{"gbk lead byte 81", "丂", ""}, NameCase{"gbk trail byte 40", "癅", ""},
        NameCase{"gbk lead byte F8", "鳣", ""}, NameCase{"gbk character between", "中丂国", "zhg"}),
    NamedByLabel());

struct ReadingCase {
    QByteArray piece;
    int reading;
    const char* part;
};

void PrintTo(const ReadingCase& c, std::ostream* out) {
    *out << (c.piece.isEmpty() ? std::string("no bytes")
                               : "bytes " + c.piece.toHex(' ').toUpper().toStdString())
         << ", reading " << c.reading << " gives \"" << c.part << '"';
}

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
                      ReadingCase{"\xB0\xA0", 1, ""}, ReadingCase{"\xB0\xFF", 1, ""}),
    // Named by the piece's bytes and the reading asked for: D6D0_reading_1.
    [](const ::testing::TestParamInfo<ReadingCase>& info) {
        const ReadingCase& c = info.param;
        const std::string piece =
            c.piece.isEmpty() ? std::string("no bytes") : c.piece.toHex().toUpper().toStdString();
        const std::string reading =
            c.reading < 0 ? "minus " + std::to_string(-c.reading) : std::to_string(c.reading);
        return CaseName(piece + " reading " + reading);
    });

TEST(PinyinReadingTableTest, EveryCharacterHasReadingsWithAllowedInitialParts) {
    const std::set<std::string_view> allowed = {
        "zh", "ch", "sh", "b",  "p",  "m",  "f",  "d",  "t",   "n",   "l", "g",
        "k",  "h",  "j",  "q",  "x",  "r",  "z",  "c",  "s",   "y",   "w", "a",
        "o",  "e",  "ai", "ei", "ao", "ou", "an", "en", "ang", "eng", "er"};

    int characters = 0;
    for (int b1 = 0xB0; b1 <= 0xF7; ++b1) {
        for (int b2 = 0xA1; b2 <= 0xFE; ++b2) {
            const QByteArray code = QByteArray().append(char(b1)).append(char(b2));
            const QString at = QString::number(b1 * 256 + b2, 16);
            // The readings come first, the missing ones after them.
            int count = 0;
            for (int k = 0; k < PinyinReadingTable::MaxReadings; ++k) {
                const std::string_view part = PinyinReadingTable::InitialPart(b1, b2, k);
                if (part.empty()) continue;
                EXPECT_EQ(k, count) << at.toStdString() << " reading " << k << " after a gap";
                EXPECT_TRUE(allowed.contains(part)) << at.toStdString() << " reading " << k;
                ++count;
            }
            if (b1 == 0xD7 && b2 >= 0xFA) {
                EXPECT_EQ(count, 0) << at.toStdString();
                continue;
            }
            ++characters;
            EXPECT_GE(count, 1) << at.toStdString();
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
