/*
 * Turns a name into pinyin initials by cutting its GBK bytes into pairs and looking up the first
 * reading of each pair.
 */
#include "NameInitials.h"

#include "Conversions.h"
#include "PinyinReadingTable.h"

QString PinyinInitial(const QByteArray& piece, int reading) {
    // A single byte left over at the end forms no code and adds nothing.
    if (piece.size() < 2) return {};
    const auto b1 = static_cast<unsigned char>(piece[0]);
    const auto b2 = static_cast<unsigned char>(piece[1]);
    const int k = reading < 1 ? 0 : reading - 1;
    const std::string_view part = PinyinReadingTable::InitialPart(b1, b2, k);
    return QString::fromLatin1(part.data(), qsizetype(part.size()));
}

QString NameInitials(const QString& name) {
    const QByteArray gbk = GbkBytes(name);
    const int n = TextLength(gbk);
    QString result;
    for (int p = 1; p <= n; p += 2) result += PinyinInitial(MidText(gbk, p, 2), 1);
    return result;
}
