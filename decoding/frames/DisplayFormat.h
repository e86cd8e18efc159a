#pragma once

#include "decoding/frames/BinaryText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace decoding {

// Counts as plain decimal digits, with a leading "-" when negative.
std::string CountText(std::int32_t count);

// Decoded values in general format with 15 significant digits: plain digits up
// to 15 digits, beyond that scientific form rounded half up on the 16th digit,
// e.g. 1.15292150460685E18 with "." as separator.
std::string ValueText(DecodedValue value, std::string_view decimalSeparator);

// The same with the user's regional decimal separator.
std::string ValueText(DecodedValue value);

// The decimal separator of the numeric locale named by the environment
// (LC_ALL, LC_NUMERIC, LANG), read once on first use; "." when none is usable.
const std::string& RegionalDecimalSeparator();

} // namespace decoding
