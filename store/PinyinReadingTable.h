#pragma once

#include <string_view>

// Initial parts of the pinyin readings of the GB2312 Chinese characters: the codes whose first
// byte lies in 0xB0..0xF7 and whose second byte lies in 0xA1..0xFE. An initial part is the
// syllable's initial consonant, or the whole syllable when it starts with a, o or e.
namespace PinyinReadingTable {

inline constexpr unsigned char FirstLeadByte = 0xB0;
inline constexpr unsigned char LastLeadByte = 0xF7;
inline constexpr unsigned char FirstTrailByte = 0xA1;
inline constexpr unsigned char LastTrailByte = 0xFE;
inline constexpr int MaxReadings = 3;

// The initial part of reading k (counted from 0) of the code b1 b2; empty when the code lies
// outside the block, is one of its empty codes or has no such reading. A code's readings come
// first: once one is empty, so are all after it.
std::string_view InitialPart(unsigned char b1, unsigned char b2, int k);

}  // namespace PinyinReadingTable
