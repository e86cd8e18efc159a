#pragma once

#include "decoding/formats/StandardParities.h"
#include "decoding/frames/Frame.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace twdecode::pieces {

// Writers of the pieces of an output line into room the caller has made sure
// of; each returns the end of what it wrote. Lines are built with these
// without a bounds check per piece.

inline char* Text(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

inline char* Char(char* out, char c) {
    *out = c;
    return out + 1;
}

namespace detail {

// "00" to "99": a number below 100 is one copy.
struct TwoDigitTexts {
    std::array<char, 200> digits{};

    constexpr TwoDigitTexts() {
        for (unsigned value = 0; value < 100; ++value) {
            digits[2 * value] = static_cast<char>('0' + value / 10);
            digits[2 * value + 1] = static_cast<char>('0' + value % 10);
        }
    }
};

inline constexpr TwoDigitTexts TwoDigits;

} // namespace detail

// At most 20 characters. Most numbers of a line are below 10 000 (lengths,
// ranks, bit positions, code sites, the line numbers of a short file): they
// skip the general conversion's count of digits.
inline char* Unsigned(char* out, std::uint64_t value) {
    if (value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    if (value < 100) {
        std::memcpy(out, &detail::TwoDigits.digits[2 * value], 2);
        return out + 2;
    }
    // Code sites, short card numbers, the line numbers of most files.
    if (value < 10000) {
        const auto high = static_cast<unsigned>(value / 100);
        const auto low = static_cast<unsigned>(value % 100);
        if (high < 10) {
            *out = static_cast<char>('0' + high);
            std::memcpy(out + 1, &detail::TwoDigits.digits[2 * low], 2);
            return out + 3;
        }
        std::memcpy(out, &detail::TwoDigits.digits[2 * high], 2);
        std::memcpy(out + 2, &detail::TwoDigits.digits[2 * low], 2);
        return out + 4;
    }
    // Card numbers and the line numbers of a long log: up to four digits,
    // then four more with their zeros.
    if (value < 100'000'000) {
        out = Unsigned(out, value / 10000);
        const auto last = static_cast<unsigned>(value % 10000);
        std::memcpy(out, &detail::TwoDigits.digits[2 * (last / 100)], 2);
        std::memcpy(out + 2, &detail::TwoDigits.digits[2 * (last % 100)], 2);
        return out + 4;
    }
    return std::to_chars(out, out + 20, value).ptr;
}

// The frame bits, first transmitted first: at most 48 characters (64 of room).
char* Bits(char* out, const decoding::Frame& frame);

// The frame value in upper-case hex, ceil(N / 4) digits: at most 12.
char* Hex(char* out, const decoding::Frame& frame);

// The seven bytes separated by full stops: at most 27 characters (28 of room).
char* SevenBytes(char* out, const decoding::SevenBytes& bytes);

// The wrong parity bits separated by commas: at most 2 * 3 characters.
char* WrongBits(char* out, const decoding::ParityVerdict& verdict);

// The frame positions of a mask (as in Frame::bits) separated by commas,
// first transmitted first: at most 64 * 3 characters.
char* Positions(char* out, std::uint64_t mask, std::int32_t length);

} // namespace twdecode::pieces
