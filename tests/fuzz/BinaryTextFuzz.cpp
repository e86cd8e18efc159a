// DecToBin of any text and BinToDec of any text.

#include "FuzzChecks.h"
#include "decoding/frames/WholeNumber.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

using decoding::DecodedValue;
using fuzzing::Require;

DecodedValue Magnitude(std::int32_t value) {
    return std::fabs(static_cast<DecodedValue>(value));
}

// Binary digits of any number: at least eight, no leading zero beyond that
// padding, and worth the magnitude of the number.
void CheckDecToBin(std::string_view text) {
    try {
        const std::string binaryText = decoding::DecToBin(text);
        const std::int32_t value = decoding::ParseWholeNumber(text);
        Require(binaryText.find_first_not_of("01") == std::string::npos);
        Require(binaryText.size() >= 8);
        Require(binaryText.size() == 8 || binaryText.front() == '1');
        Require(decoding::BinToDec(binaryText) == Magnitude(value));
    } catch (const decoding::ConversionFailure& failure) {
        fuzzing::RequireFailureQuotes(failure, text);
    }
}

// Up to 64 digits, the value is exactly the unsigned integer with those bits.
void CheckExactBelow2To64(std::string_view text, DecodedValue value) {
    if (text.size() > 64) {
        return;
    }
    std::uint64_t bits = 0;
    for (const char c : text) {
        bits = (bits << 1) | (c == '1' ? 1u : 0u);
    }
    Require(value == static_cast<DecodedValue>(bits));
}

void CheckBinToDec(std::string_view text) {
    const DecodedValue value = decoding::BinToDec(text);
    Require(fuzzing::IsDecodedValue(value));
    CheckExactBelow2To64(text, value);

    // Only "1" counts: any other character reads like "0", and leading zeros
    // add nothing.
    std::string normalised(text);
    std::replace_if(
        normalised.begin(), normalised.end(), [](char c) { return c != '1'; }, '0');
    Require(decoding::BinToDec(normalised) == value);
    Require(decoding::BinToDec("0" + normalised) == value);

    // One more digit doubles every power of two; binary rounding is the same
    // at every scale, so the sum doubles exactly while it stays finite.
    const DecodedValue doubled = decoding::BinToDec(normalised + "0");
    Require(std::isinf(doubled) || doubled == 2 * value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::TextOf(data, size);
    CheckDecToBin(text);
    CheckBinToDec(text);
    return 0;
}
