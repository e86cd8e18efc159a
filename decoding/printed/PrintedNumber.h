#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace decoding {

// The number printed on a card or on a site's badge list, in one of the
// forms cards carry: the card number alone ("4567", "04567"), a site code
// and a card number ("123 4567", "123/4567", "077,30211", "123:4567",
// "123-4567"), or one long decimal number, the data bits of the frame taken
// as one number (proximity cards print it so). Digits alone may be either a
// card number or the long number: both are tried.
struct PrintedNumber {
    std::optional<std::uint64_t> siteCode;
    std::uint64_t cardNumber = 0;

    // Digits alone: the number may also be the frame's data bits.
    bool MayBeDataBits() const { return !siteCode.has_value(); }

    friend bool operator==(const PrintedNumber&, const PrintedNumber&) = default;
};

// The printed number a text stands for, blanks around it ignored; none when
// the text is in no such form or a number exceeds 64 bits.
std::optional<PrintedNumber> ParsePrintedNumber(std::string_view text);

} // namespace decoding
