// Whole-number parsing of any byte string, checked against the standard
// library's own integer parsing, and the count texts of any 32-bit number.

#include "FuzzChecks.h"
#include "decoding/frames/DisplayFormat.h"
#include "decoding/frames/WholeNumber.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace {

using fuzzing::Require;

bool HasOnlyNumberCharacters(std::string_view text) {
    return text.find_first_not_of(" +-$xX0123456789abcdefABCDEF") == std::string_view::npos;
}

// std::from_chars reads the digits; it knows no blanks, no "+" and no prefixes,
// which are taken off first.
template <typename Integer> std::optional<Integer> FromChars(std::string_view digits, int base) {
    Integer value{};
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ExpectedValue(std::string_view text) {
    const std::size_t firstOther = text.find_first_not_of(' ');
    if (firstOther == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view number = text.substr(firstOther);
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (number.starts_with(prefix)) {
            const auto bits = FromChars<std::uint32_t>(number.substr(prefix.size()), 16);
            return bits ? std::optional(static_cast<std::int32_t>(*bits)) : std::nullopt;
        }
    }
    if (number.starts_with('+')) {
        number.remove_prefix(1);
        if (number.empty() || number.front() < '0' || number.front() > '9') {
            return std::nullopt;
        }
    }
    return FromChars<std::int32_t>(number, 10);
}

void CheckParsing(std::string_view text) {
    const std::optional<std::int32_t> expected = ExpectedValue(text);
    try {
        const std::int32_t value = decoding::ParseWholeNumber(text);
        Require(HasOnlyNumberCharacters(text));
        Require(expected == value);
    } catch (const decoding::ConversionFailure& failure) {
        fuzzing::RequireFailureQuotes(failure, text);
        Require(!expected);
    }
}

// Every number the window shows as a count reads back as itself, in decimal
// and as its 32 bits in hexadecimal.
void CheckCountTextReadsBack(std::int32_t count) {
    const std::string countText = decoding::CountText(count);
    Require(decoding::ParseWholeNumber(countText) == count);
    Require(decoding::ParseWholeNumber("  " + countText) == count);
    char hexText[16];
    std::snprintf(hexText, sizeof hexText, "$%08X", static_cast<unsigned>(count));
    Require(decoding::ParseWholeNumber(hexText) == count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzzing::TextOf(data, size);
    CheckParsing(input);
    CheckCountTextReadsBack(fuzzing::TakeFront<std::int32_t>(input));
    return 0;
}
