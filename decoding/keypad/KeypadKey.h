#pragma once

#include "decoding/frames/Frame.h"

#include <cstdint>
#include <optional>

namespace decoding {

// Keypad readers send each key press as a frame of its own. In 4 bits the
// frame is the key's code: 0 to 9 for the digits, 10 for '*', 11 for '#'.
// In 8 bits the low four bits are that code and the high four its
// complement, the only check such a frame carries.
inline constexpr std::int32_t ShortKeyLength = 4;
inline constexpr std::int32_t LongKeyLength = 8;

constexpr bool IsKeyLength(std::int32_t length) {
    return length == ShortKeyLength || length == LongKeyLength;
}

// The key a code stands for ('0' to '9', '*', '#'), or none for 12 to 15.
std::optional<char> KeyOfCode(unsigned code);

// The code of a key, or none for a character that is no key.
std::optional<unsigned> CodeOfKey(char key);

// What a frame of 4 or 8 bits says as a key press.
struct KeyReading {
    std::int32_t length = 0;
    unsigned code = 0; // the low four bits
    // The high four bits that differ from the code's complement, as frame
    // positions 1 to 4 (position 1 the first bit sent); 0 for a 4-bit frame.
    std::uint8_t wrongComplement = 0;

    bool ComplementChecked() const { return length == LongKeyLength; }
    bool ComplementCorrect() const { return wrongComplement == 0; }
    // The key when the code is one and its complement, if any, is right.
    std::optional<char> Key() const { return ComplementCorrect() ? KeyOfCode(code) : std::nullopt; }
    // Whether frame position `position` (1 to 4) breaks the complement.
    bool WrongAt(std::int32_t position) const {
        return (wrongComplement & (1U << (4 - position))) != 0;
    }
};

// The frame as a key press; none unless it has 4 or 8 bits. Asked of every
// read, so the usual answer, none, costs one comparison.
inline std::optional<KeyReading> ReadKey(const Frame& frame) {
    if (!IsKeyLength(frame.length)) {
        return std::nullopt;
    }
    KeyReading reading;
    reading.length = frame.length;
    reading.code = static_cast<unsigned>(frame.bits) & 0xFU;
    if (frame.length == LongKeyLength) {
        const unsigned high = static_cast<unsigned>(frame.bits >> 4) & 0xFU;
        reading.wrongComplement = static_cast<std::uint8_t>(high ^ (~reading.code & 0xFU));
    }
    return reading;
}

// The frame a keypad sends for `key` in 4 or 8 bits; none for a character
// that is no key or another length.
std::optional<Frame> KeyFrame(char key, std::int32_t length);

} // namespace decoding
