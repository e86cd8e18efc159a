#pragma once

#include <string>
#include <string_view>

namespace decoding {

// Decoded values are extended precision so that every whole number below 2^64
// is exact.
using DecodedValue = long double;

// Binary digits of the whole number in `decimalText`, most significant first,
// padded with zeros to at least 8 characters and never cut. A negative number
// gives the digits of its magnitude. Throws ConversionFailure.
std::string DecToBin(std::string_view decimalText);

// Value of a binary text: every "1" adds its exact power of two, from the most
// significant position down; any other character is a clear bit.
DecodedValue BinToDec(std::string_view binaryText);

} // namespace decoding
