#include "input/PrintedNumber.h"

#include "decoding/Wording.h"

#include <charconv>

namespace twdecode {

namespace {

// Nineteen decimal digits always fit 64 bits; a longer number matches no
// frame field anyway.
constexpr std::size_t MostDigits = 19;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The digits at the front of `text`, taken off it.
std::string_view TakeDigits(std::string_view& text) {
    std::size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
        ++count;
    }
    const std::string_view digits = text.substr(0, count);
    text.remove_prefix(count);
    return digits;
}

std::optional<std::uint64_t> Number(std::string_view digits) {
    std::uint64_t value = 0;
    if (digits.empty() || digits.size() > MostDigits) {
        return std::nullopt;
    }
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

bool IsSeparator(char c) {
    return c == '/' || c == ',' || c == ':' || c == '-';
}

} // namespace

std::optional<PrintedNumber> ParsePrintedNumber(std::string_view text) {
    std::string_view rest = decoding::Trimmed(text);
    const std::optional<std::uint64_t> first = Number(TakeDigits(rest));
    if (!first) {
        return std::nullopt;
    }
    if (rest.empty()) {
        return PrintedNumber{std::nullopt, *first};
    }
    // One separator, blanks allowed around it, or blanks alone.
    if (!IsBlank(rest.front()) && !IsSeparator(rest.front())) {
        return std::nullopt;
    }
    rest = decoding::Trimmed(rest);
    if (!rest.empty() && IsSeparator(rest.front())) {
        rest = decoding::Trimmed(rest.substr(1));
    }
    const std::optional<std::uint64_t> card = Number(TakeDigits(rest));
    if (!card || !rest.empty()) {
        return std::nullopt;
    }
    return PrintedNumber{*first, *card};
}

} // namespace twdecode
