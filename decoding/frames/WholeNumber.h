#pragma once

#include <cstdint>
#include <string_view>

namespace decoding {

// Parses a field text as a 32-bit signed whole number: leading spaces, then
// either an optional sign and decimal digits, or an unsigned hexadecimal number
// ("$", "x", "X", "0x" or "0X" and at most 8 significant hex digits, read as
// two's complement). Anything else throws ConversionFailure.
std::int32_t ParseWholeNumber(std::string_view text);

} // namespace decoding
