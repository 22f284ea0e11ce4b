#pragma once

#include <QString>

// The full-width spelling of the ASCII characters of a text (a blank as the ideographic space),
// which FoldFullWidth folds back to the same text: the conversions' tests and their fuzzer read
// both spellings and compare.
inline QString FullWidthSpelling(const QString& text) {
    QString wide = text;
    for (QChar& c : wide) {
        if (c == u' ')
            c = QChar(u'\u3000');
        else if (c.unicode() >= 0x21 && c.unicode() <= 0x7E)
            c = QChar(char16_t(c.unicode() + 0xFEE0));
    }
    return wide;
}
