#pragma once

#include "decoding/frames/BinaryText.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace decoding {

// The raw-byte texts b2..b7 of a card read, in field order (index 0 is b2).
using FrameByteTexts = std::array<std::string_view, 6>;

// DecToBin(b7) + DecToBin(b6) + ... + DecToBin(b2): byte 7 carries the first
// frame bits. Throws ConversionFailure for a byte text that is not a number.
std::string RawBitsOf(const FrameByteTexts& bytes2To7);

// The first `frameLength` characters of `rawBits` (empty for 0 or less).
std::string CardBitsOf(std::string_view rawBits, std::int32_t frameLength);

// (N - 2) / 2 truncated toward zero: the split both counts start from.
std::int32_t DefaultHalf(std::int32_t frameLength);

struct WiegandFields {
    DecodedValue SCValue = 0;
    DecodedValue IDValue = 0;
};

// The system code starts right after the leading parity bit (position 2,
// NBSC bits); the card number ends just before the trailing one (position
// L - NBID, NBID bits), L being the length of CardBits.
WiegandFields ExtractFields(std::string_view cardBits, std::int32_t NBSC, std::int32_t NBID);

} // namespace decoding
