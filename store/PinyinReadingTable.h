#pragma once

#include <span>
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

// True when b1 b2 is a code of the block (a character or one of the empty codes).
bool InBlock(unsigned char b1, unsigned char b2);
// How many readings the code has: 0 outside the block or for an empty code, else 1 to 3.
int ReadingCount(unsigned char b1, unsigned char b2);
// The initial part of reading k (counted from 0); empty when the code has no such reading.
std::string_view InitialPart(unsigned char b1, unsigned char b2, int k);
// Every initial part a reading can have.
std::span<const std::string_view> InitialParts();

}  // namespace PinyinReadingTable
