// ValueText of any decoded value: whole numbers from 0 to the largest finite
// extended value, their negatives, fractions, infinities and NaN.

#include "FuzzChecks.h"
#include "decoding/frames/DisplayFormat.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using decoding::DecodedValue;
using fuzzing::Require;

constexpr DecodedValue PlainLimit = 1e15L;

// 8 bytes of mantissa, 2 of exponent and one of flags. Most exponents stay
// small so that values near the 15-digit boundary come up often.
DecodedValue ValueOf(std::string_view input) {
    const auto mantissa = fuzzing::TakeFront<std::uint64_t>(input);
    const auto exponent = fuzzing::TakeFront<std::uint16_t>(input);
    const auto flags = fuzzing::TakeFront<std::uint8_t>(input);
    if (flags & 0x08) {
        return std::numeric_limits<DecodedValue>::quiet_NaN();
    }
    const int shift = (flags & 0x01) ? exponent % 16448 : exponent % 16;
    const DecodedValue magnitude = (flags & 0x04)
                                       ? std::ldexp(static_cast<DecodedValue>(mantissa), -shift)
                                       : std::ldexp(static_cast<DecodedValue>(mantissa), shift);
    return (flags & 0x02) ? -magnitude : magnitude;
}

std::string WithSeparator(std::string text, char from, char to) {
    for (char& c : text) {
        if (c == from) {
            c = to;
        }
    }
    return text;
}

// Below 2^64 the exact digits are known from integer arithmetic: the first 15,
// plus one when the rest is half a unit or more.
std::string ExpectedScientific(std::uint64_t whole) {
    const std::string digits = std::to_string(whole);
    std::uint64_t unit = 1;
    for (std::size_t i = 15; i < digits.size(); ++i) {
        unit *= 10;
    }
    std::uint64_t leading = whole / unit;
    if (2 * (whole % unit) >= unit) {
        ++leading;
    }
    std::string mantissa = std::to_string(leading);
    const std::size_t exponent = digits.size() - 1 + (mantissa.size() - 15);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    const std::string fraction = mantissa.size() > 1 ? "." + mantissa.substr(1) : "";
    return mantissa.substr(0, 1) + fraction + "E" + std::to_string(exponent);
}

// Beyond 2^64: the text read back lies within half a unit of the 15th digit.
void CheckCloseToValue(const std::string& text, DecodedValue magnitude) {
    const std::size_t e = text.find('E');
    const int exponent = std::atoi(text.c_str() + e + 1);
    const DecodedValue shown = std::strtold(text.c_str(), nullptr);
    const DecodedValue halfUnit = 0.5L * std::pow(10.0L, exponent - 14);
    // The margin covers reading the text back into 64 bits of mantissa.
    Require(std::fabs(shown - magnitude) <= halfUnit * 1.001L);
}

void CheckWholeMagnitude(DecodedValue magnitude) {
    const std::string text = decoding::ValueText(magnitude, ".");
    if (magnitude < PlainLimit) {
        Require(text == std::to_string(static_cast<std::uint64_t>(magnitude)));
    } else if (magnitude < 0x1p64L) {
        Require(text == ExpectedScientific(static_cast<std::uint64_t>(magnitude)));
    } else {
        CheckCloseToValue(text, magnitude);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DecodedValue value = ValueOf(fuzzing::TextOf(data, size));
    const std::string text = decoding::ValueText(value, ".");
    Require(fuzzing::HasValueTextShape(text, '.'));
    const std::string withComma = decoding::ValueText(value, ",");
    Require(fuzzing::HasValueTextShape(withComma, ','));
    Require(withComma == WithSeparator(text, '.', ','));

    // A fraction shows as the whole number toward zero; a sign only as "-".
    const DecodedValue whole = std::trunc(value);
    Require(std::isnan(value) || text == decoding::ValueText(whole, "."));
    if (std::isfinite(value)) {
        const std::string magnitudeText = decoding::ValueText(std::fabs(whole), ".");
        Require(text == (whole < 0 ? "-" + magnitudeText : magnitudeText));
        CheckWholeMagnitude(std::fabs(whole));
    }
    return 0;
}
