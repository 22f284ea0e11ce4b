/*
 * Checks the conversions between numbers, dates and texts, and the helpers that work on GBK bytes,
 * against tables of inputs and expected results. The tables at the top are shared: the Expect
 * functions run them once under the normal locale and again under one with a decimal comma, where
 * the results must not change. Later tests compare doubles exactly, down to the sign of zero, at
 * the edges of range and precision and for full-width characters.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "Conversions.h"
#include "DecimalCommaLocale.h"
#include "FullWidthSpelling.h"

namespace {

// The value is a double even in the table for singles; ExpectSingleTexts narrows it before the
// call.
struct DoubleCase {
    double value;
    const char* text;
};

// Thirteen significant digits hide binary noise: 0.1 * 3 is 0.30000000000000004 and gives "0.3".
// The last value has 16 integer digits, too many for the plain form, so it is cut to 13 and gets
// an exponent.
const DoubleCase DoubleTexts[] = {
    {0, "0"},
    {37.5, "37.5"},
    {0.1 * 3, "0.3"},
    {-6, "-6"},
    {10.000000000000007, "10"},
    {2500000, "2500000"},
    {1e20, "1e+020"},
    {1.5e-7, "1.5e-007"},
    {1234567890123456.0, "1.234567890123e+015"},
};

// With six digits the exponent form starts at seven integer digits: 1234567 needs it, 1234.5 does
// not. 999999.5 gets there only by rounding up to 1e+006.
const DoubleCase SingleTexts[] = {
    {2500000, "2.5e+006"},       {1234567, "1.23457e+006"},
    {1234.5, "1234.5"},          {-12.5, "-12.5"},
    {999.903f, "999.903"},       {0, "0"},
    {1234565, "1.23457e+006"},  // an exact tie rounds away from zero
    {-1234565, "-1.23457e+006"}, {0.00001, "1e-005"},
    {999999.5, "1e+006"},
};

struct NumberCase {
    const char* text;
    double value;
};

// Reading stops where the text no longer continues a number: "3-1" gives 3, and "1e" gives 1
// because an exponent without digits is dropped. A blank is accepted before the sign but not after
// it, so "- 5" gives 0.
const NumberCase NumberReadings[] = {
    {"12.5", 12.5}, {"  -3", -3},       {"3-1", 3},      {"2.9", 2.9},  {"abc", 0},    {"", 0},
    {"+.5", 0.5},   {"1e3x", 1000},     {"1e", 1},       {"0x1A", 0},   {"inf", 0},    {"nan", 0},
    {"-", 0},       {"１２．５", 12.5}, {"\u3000７", 7}, {"12abc", 12}, {"1E+2", 100}, {"- 5", 0},
};

void ExpectDoubleTexts() {
    for (const auto& c : DoubleTexts)
        EXPECT_EQ(ToText(c.value), QString::fromUtf8(c.text)) << c.text;
}

void ExpectSingleTexts() {
    // The cast selects the overload for singles; without it the values would be written with
    // thirteen digits.
    for (const auto& c : SingleTexts)
        EXPECT_EQ(ToText(static_cast<float>(c.value)), QString::fromUtf8(c.text)) << c.text;
}

void ExpectNumberReadings() {
    // EXPECT_DOUBLE_EQ accepts a difference of up to 4 units in the last place; exact results are
    // checked with SameDouble further down.
    for (const auto& c : NumberReadings)
        EXPECT_DOUBLE_EQ(ToNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ToText, WritesDoublesWithThirteenDigitsAndAThreeDigitExponent) {
    ExpectDoubleTexts();
}

TEST(ToText, RoundsSinglesToSixDigitsHalvesAwayFromZero) {
    ExpectSingleTexts();
}

TEST(ToText, WritesIntegersAndDateTimesWithTheirNonZeroTimeParts) {
    EXPECT_EQ(ToText(std::int32_t(0)), "0");
    // The lowest 32-bit integer is spelled as a subtraction because 2147483648 itself does not fit
    // an int.
    EXPECT_EQ(ToText(std::int32_t(-2147483647 - 1)), "-2147483648");
    const QDate day(2012, 12, 8);
    EXPECT_EQ(ToText(QDateTime(day, QTime(0, 0))), QStringLiteral("2012年12月8日"));
    EXPECT_EQ(ToText(QDateTime(day, QTime(15, 0))), QStringLiteral("2012年12月8日15时"));
    EXPECT_EQ(ToText(QDateTime(day, QTime(15, 30))), QStringLiteral("2012年12月8日15时30分"));
    // Zero parts are left out only at the end: five seconds past midnight still needs its 0时0分 in
    // front.
    EXPECT_EQ(ToText(QDateTime(day, QTime(0, 0, 5))), QStringLiteral("2012年12月8日0时0分5秒"));
    EXPECT_EQ(ToText(DatePart(QDateTime(day, QTime(15, 30, 12)))), QStringLiteral("2012年12月8日"));
}

TEST(ToNumber, TakesTheLeadingDecimalNumber) {
    ExpectNumberReadings();
}

TEST(ToNumber, NeverGivesInfinityOrNaN) {
    EXPECT_TRUE(std::isfinite(ToNumber("1e999")));
    EXPECT_TRUE(std::isfinite(ToNumber("-1e999")));
    // 400 nines overflow through digits alone, without an exponent, and must end at the same
    // limit.
    EXPECT_EQ(ToNumber(QString(400, u'9')), ToNumber("1e999"));
}

TEST(ToNumber, GoesBeyondTheRangeToTheLargestDoubleOrToZero) {
    // The exponents of twenty digits exceed even a 64-bit integer. The last text is
    // 1.7976931348623159e308, just above DBL_MAX (1.7976931348623157e308) and far enough to round
    // to infinity if it were not held back.
    const NumberCase cases[] = {
        {"1e999", DBL_MAX},
        {"-1e999", -DBL_MAX},
        {"0.000001e-999", 0},
        {"1e-999", 0},
        {"1e99999999999999999999", DBL_MAX},
        {"1e-99999999999999999999", 0},
        {"0.5e-323", 4.9406564584124654e-324},  // the smallest denormal is kept
        {"1797693134862315799999e288", DBL_MAX},
        {"17976931348623159e292", DBL_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(ToNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    // 0.0 and -0.0 compare equal, so the sign of an underflowed negative number needs its own
    // check.
    EXPECT_TRUE(std::signbit(ToNumber("-1e-999")));
}

// Tells -0.0 from 0.0, which == does not. A NaN never matches, not even another NaN.
bool SameDouble(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// Texts at the edges of the reading done in place (blanks, signs, the last exact integer, the
// exact powers of ten, exponents) give the same double as their full-width spelling, which is
// folded first, and that double is the nearest one.
TEST(ToNumber, ReadsPlainTextsAsTheirFullWidthSpelling) {
    // Above 2^53 = 9007199254740992 doubles are 2 apart. The text ending in 993 lies halfway
    // between 992 and 994, and the one ending in 995 between 994 and 996; each tie goes to the
    // even mantissa, giving 992 and 996.
    const NumberCase cases[] = {
        {"\t 7", 7},
        {"-0", -0.0},
        {"-0e5", -0.0},
        {"+0.000", 0},
        {"4.35", 4.35},
        {"0.1", 0.1},
        {"-.5e1", -5},
        {"1.5e", 1.5},
        {"2e-x", 2},
        {"3e+", 3},
        {"1e22", 1e22},
        {"1e23", 1e23},
        {"1e-22", 1e-22},
        {"123e-24", 123e-24},
        {"9007199254740992", 9007199254740992.0},
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740995", 9007199254740996.0},
        {"123456789012345678e-2", 1234567890123456.78},
        {"00000000000000000000001.5", 1.5},
        {"0.00000000000000000000000000000001", 1e-32},
        {"1.50000000000000000000000000", 1.5},
        {"1e0000000000000000000000000002", 100},
        {"1e1001", DBL_MAX},
        {"-1e-1001", -0.0},
        {"17.5 12", 17.5},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_TRUE(SameDouble(ToNumber(text), c.value)) << c.text << " gives " << ToNumber(text);
        EXPECT_TRUE(SameDouble(ToNumber(FullWidthSpelling(text)), c.value))
            << c.text << " full-width";
    }
}

// A full-width or ideographic character where the number goes on is read as its ASCII folding
// after plain characters too; any other character ends the number.
TEST(ToNumber, FoldsFullWidthCharactersAfterPlainOnes) {
    // In the last case the digits must be taken together: 90071992547409930 rounds to ...936,
    // whereas rounding the plain part to ...992 first and then multiplying by ten would give
    // ...920.
    const NumberCase cases[] = {
        {"12３", 123},
        {"1.2５", 1.25},
        {"1e２", 100},
        {"1e+２", 100},
        {"-１", -1},
        {" \u3000 8", 8},
        {"1．5", 1.5},
        {"2ｅ3", 2000},
        {"12元", 12},
        {"7.5斤", 7.5},
        {"1e5元", 1e5},
        {"１2.5e1", 125},
        {"9007199254740993\uFF10", 90071992547409930.0},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameDouble(ToNumber(QString::fromUtf8(c.text)), c.value)) << c.text;
}

// The locale's decimal comma is neither written nor read: every number text keeps the point.
TEST(NumberTexts, KeepTheDecimalPointUnderADecimalCommaLocale) {
    const DecimalCommaLocale locale;
    // Where the locale cannot be set up the test is skipped, not failed.
    if (!locale.failure().isEmpty()) GTEST_SKIP() << locale.failure().toStdString();
    ExpectDoubleTexts();
    ExpectSingleTexts();
    ExpectNumberReadings();
    // The comma ends the number here, although the locale would make it a decimal point.
    EXPECT_EQ(ToNumber("2,5"), 2);
    EXPECT_EQ(ToText(12.5 * 3), "37.5");
}

// The fraction is dropped, not rounded ("2.9" gives 2), and values outside 32 bits stop at the
// nearer limit, even with more digits than 64 bits hold.
TEST(ToInteger, TakesTheLeadingIntegerAndSaturates) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"2", 2},
        {"02", 2},
        {"2-1", 2},
        {" 2", 2},
        {"２", 2},
        {"-1", -1},
        {"+7", 7},
        {"", 0},
        {"abc", 0},
        {"--1", 0},
        {"2.9", 2},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483649", -2147483647 - 1},
        {"99999999999999999999", 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(ToInteger(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ToDateTime, ReadsDateTextsAndRejectsEverythingElse) {
    EXPECT_EQ(ToDateTime(QStringLiteral("2012年12月28日")),
              QDateTime(QDate(2012, 12, 28), QTime(0, 0)));
    EXPECT_EQ(ToDateTime(QStringLiteral("2012年12月28日15时30分")),
              QDateTime(QDate(2012, 12, 28), QTime(15, 30)));
    EXPECT_EQ(ToDateTime(QStringLiteral("2012年1月2日3时4分5秒")),
              QDateTime(QDate(2012, 1, 2), QTime(3, 4, 5)));
    // The text must be a date as a whole, unlike a number, where a trailing "x" is ignored. Each
    // rejected text gives midnight of 1 January 100.
    const char* notDates[] = {"",           "2013年2月30日", "2013-02-03",
                              "abc",        "2013年13月1日", "2013年1月1日25时",
                              "99年1月1日", "2013年1月1日x"};
    for (const char* text : notDates)
        EXPECT_EQ(ToDateTime(QString::fromUtf8(text)), QDateTime(QDate(100, 1, 1), QTime(0, 0)))
            << text;
}

TEST(Texts, RemoveSpacesAndCountGbkBytes) {
    EXPECT_EQ(RemoveAllSpaces(QStringLiteral(" 中 国\u3000A ")), QStringLiteral("中国A"));
    // A Chinese character takes two bytes in GBK and "A" one: 2 + 2 + 1 = 5.
    EXPECT_EQ(TextLength(QStringLiteral("中国A")), 5);
    EXPECT_EQ(TextLength(QStringLiteral("😀")), 1);  // not in GBK: one '?'
    const QByteArray bytes = GbkBytes(QStringLiteral("A中国"));
    // Positions count bytes from 1, and the bytes are A, D6 D0, B9 FA, so two bytes from position
    // 1 split the first Chinese character. A start outside 1 to 5 gives nothing, and a count that
    // is too long stops at the end.
    EXPECT_EQ(MidText(bytes, 1, 2), QByteArray("A\xD6"));
    EXPECT_EQ(MidText(bytes, 5, 2), QByteArray("\xFA"));
    EXPECT_EQ(MidText(bytes, 0, 2), QByteArray());
    EXPECT_EQ(MidText(bytes, 6, 2), QByteArray());
    EXPECT_EQ(MidText(bytes, 2, 0), QByteArray());
    EXPECT_EQ(MidText(bytes, 2, 100), bytes.mid(1));
}

}  // namespace
