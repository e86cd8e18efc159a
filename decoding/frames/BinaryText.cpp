#include "decoding/frames/BinaryText.h"

#include "decoding/frames/WholeNumber.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace decoding {

namespace {

constexpr std::size_t MinimumBinaryDigits = 8;

// Halving -v truncates exactly as halving v does, so the digits of a negative
// number are those of its magnitude. The magnitude is taken in unsigned 32 bits,
// where -2147483648 has one and negating it is not undefined.
std::uint32_t MagnitudeOf(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return value < 0 ? 0u - bits : bits;
}

// ldexp is exact for every exponent the extended format can hold and gives
// infinity beyond, so a position is clamped rather than converted with overflow.
int PowerOfTwoExponent(std::size_t exponent) {
    return exponent > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(exponent);
}

} // namespace

std::string DecToBin(std::string_view decimalText) {
    std::uint32_t magnitude = MagnitudeOf(ParseWholeNumber(decimalText));
    std::string reversedDigits;
    do {
        reversedDigits += (magnitude % 2 == 1) ? '1' : '0';
        magnitude /= 2;
    } while (magnitude != 0);
    if (reversedDigits.size() < MinimumBinaryDigits) {
        reversedDigits.resize(MinimumBinaryDigits, '0');
    }
    return std::string(reversedDigits.rbegin(), reversedDigits.rend());
}

DecodedValue BinToDec(std::string_view binaryText) {
    // Summed from the most significant position down, one rounding step per
    // set bit, so values beyond 2^64 round as the extended format does.
    DecodedValue sum = 0;
    const std::size_t length = binaryText.size();
    for (std::size_t position = 0; position < length; ++position) {
        if (binaryText[position] == '1') {
            sum += std::ldexp(DecodedValue{1}, PowerOfTwoExponent(length - 1 - position));
        }
    }
    return sum;
}

} // namespace decoding
