#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

// Conversions between texts, numbers and date-times, and byte-wise text operations over the
// GBK bytes of a text (a Chinese character counts two bytes). Number texts always have a decimal
// point, written and read, whatever locale the process runs under.

QString ToText(std::int32_t value);
// Double precision, written as "%.13g" writes it in the C locale.
QString ToText(double value);
// Single precision: rounded to 6 significant digits, halves away from zero, then "%.6g".
// Kept as a named conversion of the platform; nothing calls it today.
QString ToText(float value);
// Date text "%d年%d月%d日", followed by its non-zero time parts.
QString ToText(const QDateTime& value);

// The leading decimal number of a text after full-width characters are folded to ASCII and
// leading blanks skipped; 0 when there is none. Never infinite or NaN.
double ToNumber(const QString& text);
// The leading decimal integer, one optional sign; 0 when none; saturates at the 32-bit bounds.
std::int32_t ToInteger(const QString& text);
// A date text with or without its time parts; anything else gives EarliestDateTime().
QDateTime ToDateTime(const QString& text);
// The date that a date text spells, with or without its time parts; none for any other text.
std::optional<QDate> DateOfDateText(QStringView text);
std::optional<QDate> DateOfDateText(std::string_view utf8);
// The date-time given for a text that does not read as a date: 100-01-01 00:00:00.
QDateTime EarliestDateTime();
// The date of a date-time with the time of day 00:00:00.
QDateTime DatePart(const QDateTime& value);

// Full-width characters U+FF01..U+FF5E to ASCII, U+3000 to a blank.
QString FoldFullWidth(const QString& text);
// Removes every ASCII and full-width space.
QString RemoveAllSpaces(const QString& text);

// GBK bytes of a text; a character that GBK cannot encode becomes the byte '?'.
QByteArray GbkBytes(const QString& text);
int TextLength(const QByteArray& gbk);
// Kept as a named conversion of the platform; nothing calls it today.
int TextLength(const QString& text);
// At most `length` bytes from the 1-based byte position `start`; empty when start is below 1 or
// past the last byte, or when length is 0 or less.
QByteArray MidText(const QByteArray& gbk, int start, int length);
