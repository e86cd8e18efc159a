#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace twdecode {

// The number printed on a card or on the site's badge list: a card number
// alone (4567, 04567), or a code site then a card number, joined by a
// space, '/', ',', ':' or '-' (123 4567, 123/4567, 077,30211, 123:4567,
// 123-4567). Leading zeros are only print: 077 is 77.
struct PrintedNumber {
    std::optional<std::uint64_t> siteCode;
    std::uint64_t cardNumber = 0;

    friend bool operator==(const PrintedNumber&, const PrintedNumber&) = default;
};

// The printed number the text holds (blanks around it ignored), or none
// when it is in no such form or a part exceeds 19 digits.
std::optional<PrintedNumber> ParsePrintedNumber(std::string_view text);

} // namespace twdecode
