#include "Conversions.h"

#include <QStringEncoder>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// The number texts are those of C's printf in the C locale, whatever locale the process runs
// under: std::to_chars and std::from_chars never look at the locale.

// A double in scientific or general form with `precision` digits.
std::string Formatted(double value, std::chars_format form, int precision) {
    char buffer[128];
    const auto written =
        std::to_chars(std::begin(buffer), std::end(buffer), value, form, precision);
    return std::string(buffer, written.ptr);
}

// The double that a decimal text spells, rounded to the nearest.
double Parsed(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// to_chars, like printf, writes exponents with at least two digits; the program's number texts
// use a sign and three digits (2.5e+006).
QString WidenExponent(const std::string& text) {
    const auto e = text.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= text.size()) return QString::fromStdString(text);
    std::string mantissa = text.substr(0, e + 1);
    char sign = '+';
    std::size_t digitsAt = e + 1;
    if (text[digitsAt] == '+' || text[digitsAt] == '-') sign = text[digitsAt++];
    std::string digits = text.substr(digitsAt);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    return QString::fromStdString(mantissa + sign + digits);
}

// printf's "%.<significant>g".
QString Printed(double value, int significant) {
    if (!std::isfinite(value)) value = 0;
    return WidenExponent(Formatted(value, std::chars_format::general, significant));
}

// Rounds to `digits` significant decimal digits, a tie going away from zero, judged on the
// exact binary value.
double RoundSignificant(double value, int digits) {
    if (value == 0 || !std::isfinite(value)) return value;
    // exact = d.dddd...e±XX
    const std::string exact = Formatted(std::fabs(value), std::chars_format::scientific, 60);
    const auto e = exact.find('e');
    std::string mantissa = exact.substr(0, 1) + exact.substr(2, e - 2);
    int exponent = 0;
    const char* exponentAt = exact.c_str() + e + 1;
    if (*exponentAt == '+') ++exponentAt;
    std::from_chars(exponentAt, exact.c_str() + exact.size(), exponent);
    std::string kept = mantissa.substr(0, digits);
    const bool roundUp = mantissa[digits] >= '5';
    double result = Parsed(kept);
    if (roundUp) result += 1;
    result *= std::pow(10.0, exponent - (digits - 1));
    // pow may be inexact; go through a decimal text to land on the nearest double.
    result = Parsed(Formatted(result, std::chars_format::scientific, digits - 1));
    return value < 0 ? -result : result;
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Skips folded leading blanks; returns the index of the first other character.
qsizetype SkipBlanks(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

QString ToText(std::int32_t value) {
    return QString::number(value);
}

QString ToText(double value) {
    return Printed(value, 13);
}

QString ToText(float value) {
    return Printed(RoundSignificant(value, 6), 6);
}

QString ToText(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    QString text = QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
    if (t.second() != 0)
        text += QStringLiteral("%1时%2分%3秒").arg(t.hour()).arg(t.minute()).arg(t.second());
    else if (t.minute() != 0)
        text += QStringLiteral("%1时%2分").arg(t.hour()).arg(t.minute());
    else if (t.hour() != 0)
        text += QStringLiteral("%1时").arg(t.hour());
    return text;
}

QString FoldFullWidth(const QString& text) {
    QString folded = text;
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFF01 + 0x21));
        else if (u == 0x3000)
            c = QChar(u' ');
    }
    return folded;
}

namespace {

// A character that FoldFullWidth changes.
bool Folds(char16_t u) {
    return (u >= 0xFF01 && u <= 0xFF5E) || u == 0x3000;
}

// The powers of ten that a double holds exactly.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// ToNumber for the common text, read in place without copies: none of the characters read is
// one that folds, the digits make an integer of at most 2^53 and the power of ten is exact.
// Then one multiplication or division, rounded to the nearest as from_chars rounds, gives the
// same double. Any other text gives none and takes the general reading.
std::optional<double> PlainNumber(QStringView text) {
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    // Every character looked at is checked before its meaning is taken.
    const auto next = [&](char16_t& c) {
        if (at == end) return false;
        c = *at;
        return true;
    };
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    constexpr std::uint64_t largestExact = std::uint64_t(1) << 53;
    char16_t c = 0;
    while (next(c) && (c == u' ' || c == u'\t')) ++at;
    if (at != end && Folds(c)) return std::nullopt;
    bool negative = false;
    if (at != end && (c == u'+' || c == u'-')) {
        negative = c == u'-';
        ++at;
    }
    std::uint64_t digits = 0;
    int fractionDigits = 0;
    bool anyDigit = false;
    const auto readDigits = [&](bool fraction) {
        while (next(c) && isDigit(c)) {
            digits = digits * 10 + std::uint64_t(c - u'0');
            if (digits > largestExact) return false;
            anyDigit = true;
            fractionDigits += fraction ? 1 : 0;
            ++at;
        }
        return at == end || !Folds(c);
    };
    if (!readDigits(false)) return std::nullopt;
    if (at != end && c == u'.') {
        ++at;
        if (!readDigits(true)) return std::nullopt;
    }
    if (!anyDigit) return 0.0;
    int exponent = 0;
    if (at != end && (c == u'e' || c == u'E')) {
        ++at;
        bool exponentNegative = false;
        if (next(c) && Folds(c)) return std::nullopt;
        if (at != end && (c == u'+' || c == u'-')) {
            exponentNegative = c == u'-';
            ++at;
        }
        bool exponentDigit = false;
        while (next(c) && isDigit(c)) {
            exponent = exponent * 10 + (c - u'0');
            if (exponent > 1000) return std::nullopt;
            exponentDigit = true;
            ++at;
        }
        if (at != end && Folds(c)) return std::nullopt;
        // "e" without digits is no exponent: the number ends before it.
        if (!exponentDigit) exponent = 0;
        if (exponentNegative) exponent = -exponent;
    }
    const int power = exponent - fractionDigits;
    if (power < -22 || power > 22) return std::nullopt;
    double value = double(digits);
    if (power >= 0)
        value *= ExactPowersOfTen[power];
    else
        value /= ExactPowersOfTen[-power];
    return negative ? -value : value;
}

}  // namespace

double ToNumber(const QString& text) {
    if (const std::optional<double> plain = PlainNumber(text)) return *plain;
    const QString folded = FoldFullWidth(text);
    qsizetype i = SkipBlanks(folded);
    bool negative = false;
    if (i < folded.size() && (folded[i] == u'+' || folded[i] == u'-'))
        negative = folded[i++] == u'-';
    // The digits without the sign, which from_chars does not take; and the power of ten of
    // the first non-zero digit before the exponent, which tells an overflow from an underflow.
    std::string number;
    bool anyDigit = false;
    bool nonZero = false;
    std::int64_t leadingPower = 0;
    while (i < folded.size() && IsDigit(folded[i])) {
        const char digit = char(folded[i++].unicode());
        number += digit;
        anyDigit = true;
        if (nonZero)
            ++leadingPower;
        else
            nonZero = digit != '0';
    }
    if (i < folded.size() && folded[i] == u'.') {
        number += '.';
        ++i;
        std::int64_t position = 0;
        while (i < folded.size() && IsDigit(folded[i])) {
            const char digit = char(folded[i++].unicode());
            number += digit;
            anyDigit = true;
            --position;
            if (!nonZero && digit != '0') {
                nonZero = true;
                leadingPower = position;
            }
        }
    }
    if (!anyDigit) return 0;
    std::int64_t exponentValue = 0;
    if (i < folded.size() && (folded[i] == u'e' || folded[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        bool exponentNegative = false;
        if (j < folded.size() && (folded[j] == u'+' || folded[j] == u'-')) {
            exponentNegative = folded[j] == u'-';
            exponent += char(folded[j++].unicode());
        }
        bool expDigit = false;
        while (j < folded.size() && IsDigit(folded[j])) {
            exponentValue = std::min<std::int64_t>(
                exponentValue * 10 + (folded[j].unicode() - u'0'), std::int64_t(1) << 40);
            exponent += char(folded[j++].unicode());
            expDigit = true;
        }
        if (exponentNegative) exponentValue = -exponentValue;
        if (expDigit)
            number += exponent;
        else
            exponentValue = 0;
    }
    double value = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    // Beyond the range of a double: the largest one, or zero below the smallest.
    if (read.ec == std::errc::result_out_of_range)
        value = leadingPower + exponentValue > 0 ? DBL_MAX : 0;
    return negative ? -value : value;
}

std::int32_t ToInteger(const QString& text) {
    const QString folded = FoldFullWidth(text);
    qsizetype i = SkipBlanks(folded);
    bool negative = false;
    if (i < folded.size() && (folded[i] == u'+' || folded[i] == u'-'))
        negative = folded[i++] == u'-';
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    while (i < folded.size() && IsDigit(folded[i])) {
        value = value * 10 + (folded[i++].unicode() - u'0');
        if (value > limit) value = limit;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

QDateTime EarliestDateTime() {
    return QDateTime(QDate(100, 1, 1), QTime(0, 0));
}

namespace {

// A date text "%d年%d月%d日" followed by nothing, "%d时", "%d时%d分" or "%d时%d分%d秒".
struct DateTextParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Reads 1 to maxDigits ASCII digits and then the unit character (given as its code units).
template <typename Char>
bool ReadNumber(std::basic_string_view<Char> text, std::size_t& at, int maxDigits,
                std::basic_string_view<Char> unit, int& value) {
    value = 0;
    int digits = 0;
    while (at < text.size() && digits < maxDigits && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        ++digits;
    }
    if (digits == 0 || text.size() - at < unit.size()) return false;
    // Compared unit by unit in place: this runs for every record a date query looks at.
    for (const Char u : unit)
        if (text[at++] != u) return false;
    return true;
}

// The same reading over UTF-16 and over UTF-8 texts: the date query reads the file's UTF-8
// texts directly, a million of them for a large shop.
template <typename Char>
std::optional<DateTextParts> ReadDateText(std::basic_string_view<Char> text,
                                          const std::basic_string_view<Char> (&units)[6]) {
    DateTextParts parts;
    std::size_t at = 0;
    int* const fields[] = {&parts.year, &parts.month,  &parts.day,
                           &parts.hour, &parts.minute, &parts.second};
    const int maxDigits[] = {4, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        // The date parts are required; the time parts may end the text after any of them.
        if (i >= 3 && at == text.size()) break;
        if (!ReadNumber(text, at, maxDigits[i], units[i], *fields[i])) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    if (parts.year < 100 || !QDate::isValid(parts.year, parts.month, parts.day) ||
        !QTime::isValid(parts.hour, parts.minute, parts.second))
        return std::nullopt;
    return parts;
}

constexpr std::u16string_view Utf16Units[6] = {u"年", u"月", u"日", u"时", u"分", u"秒"};
constexpr std::string_view Utf8Units[6] = {"\xE5\xB9\xB4", "\xE6\x9C\x88", "\xE6\x97\xA5",
                                           "\xE6\x97\xB6", "\xE5\x88\x86", "\xE7\xA7\x92"};

std::optional<DateTextParts> ReadDateText(QStringView text) {
    return ReadDateText(std::u16string_view(text.utf16(), std::size_t(text.size())), Utf16Units);
}

}  // namespace

std::optional<QDate> DateOfDateText(QStringView text) {
    const auto parts = ReadDateText(text);
    if (!parts) return std::nullopt;
    return QDate(parts->year, parts->month, parts->day);
}

std::optional<QDate> DateOfDateText(std::string_view utf8) {
    const auto parts = ReadDateText(utf8, Utf8Units);
    if (!parts) return std::nullopt;
    return QDate(parts->year, parts->month, parts->day);
}

QDateTime ToDateTime(const QString& text) {
    const auto parts = ReadDateText(text);
    if (!parts) return EarliestDateTime();
    return QDateTime(QDate(parts->year, parts->month, parts->day),
                     QTime(parts->hour, parts->minute, parts->second));
}

QDateTime DatePart(const QDateTime& value) {
    return QDateTime(value.date(), QTime(0, 0));
}

QString RemoveAllSpaces(const QString& text) {
    QString result = text;
    result.remove(QChar(u' '));
    result.remove(QChar(u'\u3000'));
    return result;
}

QByteArray GbkBytes(const QString& text) {
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

int TextLength(const QByteArray& gbk) {
    return int(gbk.size());
}

int TextLength(const QString& text) {
    return TextLength(GbkBytes(text));
}

QByteArray MidText(const QByteArray& gbk, int start, int length) {
    if (start < 1 || start > gbk.size() || length <= 0) return {};
    return gbk.mid(start - 1, length);
}
