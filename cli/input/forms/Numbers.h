#pragma once

#include "decoding/frames/Wording.h"
#include "input/forms/Characters.h"
#include "input/forms/FaultText.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace twdecode::forms {

using decoding::AllDigits;

// Decimal digits only; the value saturates at the largest 64-bit number, so
// a long number still reads as too large instead of wrapping round.
inline bool ParseDecimal(std::string_view text, std::uint64_t& value) {
    constexpr std::uint64_t Largest = ~std::uint64_t{0};
    // Below this, ten times the value and a digit stay below the largest
    // number: the division that tells an overflow is left to the rare
    // numbers of twenty digits.
    constexpr std::uint64_t SafelyTimesTen = Largest / 10;
    if (text.empty()) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) {
            return false;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        value = value < SafelyTimesTen || value <= (Largest - digit) / 10 ? value * 10 + digit
                                                                          : Largest;
    }
    return true;
}

// Whether the eight characters from `text` are all '0' or '1', and the byte
// they spell, the first character highest. Strings of bits are read and
// checked on every line, so eight characters go at once: loaded in one
// word, the characters' low bits are gathered into the top byte by one
// multiplication, whose partial products never meet (every bit lands on a
// place of its own). Little-endian machines only: others read digit by digit.
inline bool BinaryOctet(const char* text, std::uint64_t& octet) {
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Gather = 0x8040201008040201;
    std::uint64_t word = 0;
    std::memcpy(&word, text, 8);
    if (((word ^ '0' * Ones) & ~Ones) != 0) {
        return false;
    }
    octet = ((word & Ones) * Gather) >> 56;
    return true;
}

inline constexpr bool ReadsOctets = std::endian::native == std::endian::little;

// Only 0 and 1 (true for an empty text): eight characters at a time, then a
// character loop, as the library's set search costs a call per character.
inline bool OnlyBits(std::string_view text) {
    std::size_t i = 0;
    if constexpr (ReadsOctets) {
        std::uint64_t octet = 0;
        for (; i + 8 <= text.size(); i += 8) {
            if (!BinaryOctet(text.data() + i, octet)) {
                return false;
            }
        }
    }
    bool bits = true;
    for (; i < text.size(); ++i) {
        bits &= text[i] == '0' || text[i] == '1';
    }
    return bits;
}

// A hex value as written: its digits (a 0x prefix removed by the caller),
// whether it holds more than 64 bits, and the value when it does not.
struct HexValue {
    std::uint64_t value = 0;
    bool valid = false;   // digits only, at least one
    bool tooWide = false; // more than 64 significant bits
    std::size_t digits = 0;
};

inline HexValue ParseHexDigits(std::string_view digits) {
    HexValue hex;
    hex.digits = digits.size();
    // Past the leading zeros, more than sixteen digits are more than 64
    // bits: told once, not at each digit.
    std::size_t i = 0;
    while (i < digits.size() && digits[i] == '0') {
        ++i;
    }
    hex.tooWide = digits.size() - i > 16;
    for (; i < digits.size(); ++i) {
        const int digit = HexDigitValue(digits[i]);
        if (digit < 0) {
            return hex;
        }
        hex.value = (hex.value << 4) | static_cast<std::uint64_t>(digit);
    }
    hex.valid = !digits.empty();
    return hex;
}

inline bool HasHexPrefix(std::string_view text) {
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

inline bool HasBitsPrefix(std::string_view text) {
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B');
}

// A frame length of 1 to `largest` bits; otherwise the reason in `fault`.
// `where` ends the message on too long a length (" dans sept octets").
inline bool CheckFrameLength(std::string_view lengthText, std::uint64_t length,
                             std::uint64_t largest, std::string_view where, FaultText fault) {
    if (length == 0) {
        return fault.Refuse([&] { return "longueur 0 : au moins 1 bit"; });
    }
    if (length > largest) {
        return fault.Refuse([&] {
            std::string text = "longueur ";
            text.append(lengthText).append(" : au plus ").append(std::to_string(largest));
            return text.append(" bits").append(where);
        });
    }
    return true;
}

} // namespace twdecode::forms
