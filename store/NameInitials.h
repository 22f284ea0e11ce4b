#pragma once

#include <QByteArray>
#include <QString>

// The initial part of reading `reading` (counted from 1; below 1 counts as 1) of the GB2312
// Chinese character formed by the first two bytes of the GBK piece; empty when there is none.
QString PinyinInitial(const QByteArray& piece, int reading);

// The pinyin initials of a name, in lower case: its GBK bytes are cut into two-byte pieces at
// byte positions 1, 3, 5, ... (never realigned to a character), and each piece adds the initial
// part of its first reading.
QString NameInitials(const QString& name);
