#include "PinyinReadingTable.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace PinyinReadingTable {

namespace {

#include "PinyinReadingTableData.inc"

constexpr int kTrailCount = LastTrailByte - FirstTrailByte + 1;
constexpr int kLeadCount = LastLeadByte - FirstLeadByte + 1;
static_assert(kReadingParts.size() == std::size_t(kLeadCount) * kTrailCount);
static_assert(kReadingParts[0].size() == std::size_t(MaxReadings));

// The entry of a code of the block: numbers into kInitialParts counted from 1, 0 for none.
const auto& Entry(unsigned char b1, unsigned char b2) {
    return kReadingParts[(b1 - FirstLeadByte) * kTrailCount + (b2 - FirstTrailByte)];
}

// True when b1 b2 is a code of the block (a character or one of the empty codes).
bool InBlock(unsigned char b1, unsigned char b2) {
    return b1 >= FirstLeadByte && b1 <= LastLeadByte && b2 >= FirstTrailByte && b2 <= LastTrailByte;
}

}  // namespace

std::string_view InitialPart(unsigned char b1, unsigned char b2, int k) {
    if (k < 0 || k >= MaxReadings || !InBlock(b1, b2)) return {};
    const std::uint8_t part = Entry(b1, b2)[std::size_t(k)];
    if (part == 0) return {};
    return kInitialParts[part - 1];
}

}  // namespace PinyinReadingTable
