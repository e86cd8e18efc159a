#include "decoding/frames/DisplayFormat.h"

#include "decoding/frames/RegionalSeparator.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace decoding {

namespace {

constexpr std::size_t SignificantDigits = 15;

// The exact decimal digits of a whole, finite, non-negative value. glibc prints
// every whole long double exactly, and "%.0Lf" has neither a decimal point nor
// digit grouping whatever the global locale, so only ASCII digits come out.
std::string ExactDigits(DecodedValue wholeMagnitude) {
    // Room for the largest finite value's digits and the terminating null.
    std::array<char, LDBL_MAX_10_EXP + 2> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.0Lf", wholeMagnitude);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// Adds one in the last place; returns true when the carry ran out of digits
// (all nines), in which case the digits become 1 followed by zeros.
bool IncrementDigits(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return false;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    return true;
}

// Rounded half up on the first dropped digit, taken from the exact digits: the
// C library would round a tie to even (1000000000000025 must end in 3, not 2).
std::string ScientificText(const std::string& digits, std::string_view decimalSeparator) {
    std::size_t exponent = digits.size() - 1;
    std::string mantissa = digits.substr(0, SignificantDigits);
    if (digits[SignificantDigits] >= '5' && IncrementDigits(mantissa)) {
        ++exponent;
    }
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    std::string text(1, mantissa.front());
    if (mantissa.size() > 1) {
        text += decimalSeparator;
        text.append(mantissa, 1);
    }
    return text + "E" + std::to_string(exponent);
}

std::string NonFiniteText(DecodedValue value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    return value < 0 ? "-INF" : "INF";
}

} // namespace

std::string CountText(std::int32_t count) {
    return std::to_string(count);
}

std::string ValueText(DecodedValue value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    // Decoded values are always whole; anything else is cut toward zero so that
    // the digits below never carry a fraction. A zero of either sign shows as 0.
    const DecodedValue whole = std::trunc(value);
    const std::string sign = whole < 0 ? "-" : "";
    const std::string digits = ExactDigits(std::fabs(whole));
    if (digits.size() <= SignificantDigits) {
        return sign + digits;
    }
    return sign + ScientificText(digits, decimalSeparator);
}

std::string ValueText(DecodedValue value) {
    return ValueText(value, RegionalDecimalSeparator());
}

const std::string& RegionalDecimalSeparator() {
    static const std::string separator = ReadRegionalDecimalSeparator();
    return separator;
}

} // namespace decoding
