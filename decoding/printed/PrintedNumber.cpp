#include "decoding/printed/PrintedNumber.h"

#include "decoding/frames/Wording.h"

#include <charconv>

namespace decoding {

namespace {

std::optional<std::uint64_t> DecimalValue(std::string_view digits) {
    if (!AllDigits(digits)) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// What may stand between a site code and a card number: blanks alone, or one
// of these marks with blanks around it or not.
bool IsSeparator(std::string_view between) {
    const std::string_view mark = Trimmed(between);
    return mark.empty() ? !between.empty() : mark.size() == 1 && mark.find_first_of("/,:-") == 0;
}

} // namespace

std::optional<PrintedNumber> ParsePrintedNumber(std::string_view text) {
    const std::string_view printed = Trimmed(text);
    std::size_t siteEnd = 0;
    while (siteEnd < printed.size() && IsDigit(printed[siteEnd])) {
        ++siteEnd;
    }
    if (siteEnd == printed.size()) {
        const auto card = DecimalValue(printed);
        return card ? std::optional(PrintedNumber{std::nullopt, *card}) : std::nullopt;
    }
    std::size_t cardStart = siteEnd;
    while (cardStart < printed.size() && !IsDigit(printed[cardStart])) {
        ++cardStart;
    }
    const auto site = DecimalValue(printed.substr(0, siteEnd));
    const auto card = DecimalValue(printed.substr(cardStart));
    if (!site || !card || !IsSeparator(printed.substr(siteEnd, cardStart - siteEnd))) {
        return std::nullopt;
    }
    return PrintedNumber{site, *card};
}

} // namespace decoding
