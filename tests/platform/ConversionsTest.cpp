/*
 * Checks how numbers and dates are written as text and read back, and how texts are measured and
 * cut in GBK bytes. Each test holds its own inputs and expected results and depends on no other
 * test. Number reading takes what it can from the start of a text and stays finite, while date
 * reading accepts a text only as a whole and otherwise returns one fixed date.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Conversions.h"

namespace {

// Serves both number-writing tests; the one for singles narrows the value to float.
struct DoubleCase {
    double value;
    const char* text;
};

TEST(ToText, WritesDoublesWithThirteenDigitsAndAThreeDigitExponent) {
    // The exponent always has three digits, as in "1e+020". 10.000000000000007 differs from 10
    // only in its 16th digit, beyond the thirteen written, so it gives "10".
    const DoubleCase cases[] = {
        {0, "0"},           {37.5, "37.5"},       {0.1 * 3, "0.3"},
        {-6, "-6"},         {10.000000000000007, "10"}, {2500000, "2500000"},
        {1e20, "1e+020"},   {1.5e-7, "1.5e-007"}, {1234567890123456.0, "1.234567890123e+015"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToText(c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(ToText, RoundsSinglesToSixDigitsHalvesAwayFromZero) {
    // 1234565 lies exactly between 1.23456e+006 and 1.23457e+006. Rounding halves to even would
    // choose the first; the expected text is the second.
    const DoubleCase cases[] = {
        {2500000, "2.5e+006"}, {1234567, "1.23457e+006"}, {1234.5, "1234.5"},
        {-12.5, "-12.5"},      {999.903f, "999.903"},     {0, "0"},
        {1234565, "1.23457e+006"},  // an exact tie rounds away from zero
        {-1234565, "-1.23457e+006"}, {0.00001, "1e-005"}, {999999.5, "1e+006"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToText(static_cast<float>(c.value)), QString::fromUtf8(c.text)) << c.text;
}

TEST(ToText, WritesIntegersAndDateTimesWithTheirNonZeroTimeParts) {
    EXPECT_EQ(ToText(std::int32_t(0)), "0");
    EXPECT_EQ(ToText(std::int32_t(-2147483647 - 1)), "-2147483648");
    const QDate day(2012, 12, 8);
    // The text ends at the last part that is not zero: midnight leaves the date alone, 15:00 adds
    // the hour, and 0:00:05 keeps its zero hour and minute because seconds follow.
    EXPECT_EQ(ToText(QDateTime(day, QTime(0, 0))), QStringLiteral("2012年12月8日"));
    EXPECT_EQ(ToText(QDateTime(day, QTime(15, 0))), QStringLiteral("2012年12月8日15时"));
    EXPECT_EQ(ToText(QDateTime(day, QTime(15, 30))), QStringLiteral("2012年12月8日15时30分"));
    EXPECT_EQ(ToText(QDateTime(day, QTime(0, 0, 5))), QStringLiteral("2012年12月8日0时0分5秒"));
    EXPECT_EQ(ToText(DatePart(QDateTime(day, QTime(15, 30, 12)))), QStringLiteral("2012年12月8日"));
}

TEST(ToNumber, TakesTheLeadingDecimalNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5", 12.5},   {"  -3", -3},      {"3-1", 3},       {"2.9", 2.9},    {"abc", 0},
        {"", 0},          {"+.5", 0.5},      {"1e3x", 1000},   {"1e", 1},       {"0x1A", 0},
        {"inf", 0},       {"nan", 0},        {"-", 0},         {"１２．５", 12.5}, {"\u3000７", 7},
        {"12abc", 12},    {"1E+2", 100},     {"- 5", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ToNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ToNumber, NeverGivesInfinityOrNaN) {
    EXPECT_TRUE(std::isfinite(ToNumber("1e999")));
    EXPECT_TRUE(std::isfinite(ToNumber("-1e999")));
    // The value of a double ends near 1.8e308, so 400 digits exceed it just as the exponent 999
    // does.
    EXPECT_EQ(ToNumber(QString(400, u'9')), ToNumber("1e999"));
}

TEST(ToInteger, TakesTheLeadingIntegerAndSaturates) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"2", 2},          {"02", 2},          {"2-1", 2},           {" 2", 2},
        {"２", 2},         {"-1", -1},         {"+7", 7},            {"", 0},
        {"abc", 0},        {"--1", 0},         {"2.9", 2},           {"-0", 0},
        {"2147483647", 2147483647},            {"2147483648", 2147483647},
        {"-2147483649", -2147483647 - 1},      {"99999999999999999999", 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(ToInteger(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ToDateTime, ReadsDateTextsAndRejectsEverythingElse) {
    EXPECT_EQ(ToDateTime(QStringLiteral("2012年12月28日")), QDateTime(QDate(2012, 12, 28), QTime(0, 0)));
    EXPECT_EQ(ToDateTime(QStringLiteral("2012年12月28日15时30分")),
              QDateTime(QDate(2012, 12, 28), QTime(15, 30)));
    EXPECT_EQ(ToDateTime(QStringLiteral("2012年1月2日3时4分5秒")),
              QDateTime(QDate(2012, 1, 2), QTime(3, 4, 5)));
    // These fail for different reasons: a day, month or hour that does not exist, a different
    // notation, a year of two digits, or a character left over at the end.
    const char* notDates[] = {"", "2013年2月30日", "2013-02-03", "abc", "2013年13月1日",
                              "2013年1月1日25时", "99年1月1日", "2013年1月1日x"};
    for (const char* text : notDates)
        EXPECT_EQ(ToDateTime(QString::fromUtf8(text)), QDateTime(QDate(100, 1, 1), QTime(0, 0))) << text;
}

TEST(Texts, RemoveSpacesAndCountGbkBytes) {
    EXPECT_EQ(RemoveAllSpaces(QStringLiteral(" 中 国\u3000A ")), QStringLiteral("中国A"));
    EXPECT_EQ(TextLength(QStringLiteral("中国A")), 5);
    EXPECT_EQ(TextLength(QStringLiteral("😀")), 1);  // not in GBK: one '?'
    const QByteArray bytes = GbkBytes(QStringLiteral("A中国"));
    // MidText counts bytes from 1, so it can cut a character in half: D6 is the first byte of 中.
    // QByteArray::mid counts from 0, which is why position 2 matches mid(1) below.
    EXPECT_EQ(MidText(bytes, 1, 2), QByteArray("A\xD6"));
    EXPECT_EQ(MidText(bytes, 5, 2), QByteArray("\xFA"));
    EXPECT_EQ(MidText(bytes, 0, 2), QByteArray());
    EXPECT_EQ(MidText(bytes, 6, 2), QByteArray());
    EXPECT_EQ(MidText(bytes, 2, 0), QByteArray());
    EXPECT_EQ(MidText(bytes, 2, 100), bytes.mid(1));
}

}  // namespace
