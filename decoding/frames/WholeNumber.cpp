#include "decoding/frames/WholeNumber.h"

#include "decoding/frames/ConversionFailure.h"

#include <optional>

namespace decoding {

namespace {

constexpr std::int64_t MagnitudeOfMinimum = 2147483648; // |-2^31|
constexpr std::size_t MaxSignificantHexDigits = 8;

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<std::uint32_t> HexDigitValue(char c) {
    if (IsDecimalDigit(c)) {
        return static_cast<std::uint32_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint32_t>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint32_t>(c - 'A' + 10);
    }
    return std::nullopt;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    const std::size_t firstOther = text.find_first_not_of(' ');
    return firstOther == std::string_view::npos ? std::string_view{} : text.substr(firstOther);
}

// The length of the hexadecimal prefix the text starts with, 0 if none. A
// lone "0" or "0" followed by anything but x/X starts a decimal number.
std::size_t HexPrefixLength(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return 2;
    }
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return 1;
    }
    return 0;
}

// Hexadecimal digits are the 32 bits of the number, so $FFFFFFFF is -1 rather
// than a range error; a ninth significant digit no longer fits those bits.
std::optional<std::int32_t> ParseHexDigits(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    const std::string_view significant = firstSignificant == std::string_view::npos
                                             ? std::string_view{}
                                             : digits.substr(firstSignificant);
    if (significant.size() > MaxSignificantHexDigits) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (const char c : digits) {
        const std::optional<std::uint32_t> digit = HexDigitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        bits = (bits << 4) | *digit;
    }
    return static_cast<std::int32_t>(bits);
}

// An optional sign and decimal digits. The magnitude is bounded while it is
// accumulated, so arbitrarily many digits cannot overflow.
std::optional<std::int32_t> ParseSignedDecimal(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (!IsDecimalDigit(c)) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > MagnitudeOfMinimum) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value >= MagnitudeOfMinimum) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t ParseWholeNumber(std::string_view text) {
    const std::string_view number = WithoutLeadingBlanks(text);
    const std::size_t prefixLength = HexPrefixLength(number);
    const std::optional<std::int32_t> value =
        prefixLength > 0 ? ParseHexDigits(number.substr(prefixLength)) : ParseSignedDecimal(number);
    if (!value) {
        throw ConversionFailure(text);
    }
    return *value;
}

} // namespace decoding
