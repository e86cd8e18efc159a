#include "io/TextPieces.h"

#include "decoding/formats/FormatReading.h"

#include <array>

namespace twdecode::pieces {

namespace {

// The texts of every byte value, its two hex digits and its eight binary
// digits: a line is put together by copies instead of digit by digit.
struct ByteTexts {
    std::array<std::array<char, 4>, 256> decimal{};
    std::array<std::uint8_t, 256> decimalLength{};
    std::array<std::array<char, 2>, 256> hex{};
    std::array<std::array<char, 8>, 256> binary{};

    constexpr ByteTexts() {
        for (unsigned value = 0; value < 256; ++value) {
            char* out = decimal[value].data();
            if (value >= 100) {
                *out++ = static_cast<char>('0' + value / 100);
            }
            if (value >= 10) {
                *out++ = static_cast<char>('0' + value / 10 % 10);
            }
            *out++ = static_cast<char>('0' + value % 10);
            decimalLength[value] = static_cast<std::uint8_t>(out - decimal[value].data());
            hex[value] = {"0123456789ABCDEF"[value >> 4], "0123456789ABCDEF"[value & 0xFU]};
            for (unsigned bit = 0; bit < 8; ++bit) {
                binary[value][bit] = static_cast<char>('0' + ((value >> (7 - bit)) & 1U));
            }
        }
    }
};

constexpr ByteTexts Texts;

} // namespace

char* Bits(char* out, const decoding::Frame& frame) {
    std::int32_t shift = frame.length;
    for (; shift % 8 != 0; --shift) {
        *out++ = static_cast<char>('0' + ((frame.bits >> (shift - 1)) & 1U));
    }
    for (; shift > 0; shift -= 8) {
        std::memcpy(out, Texts.binary[(frame.bits >> (shift - 8)) & 0xFFU].data(), 8);
        out += 8;
    }
    return out;
}

char* Hex(char* out, const decoding::Frame& frame) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::int32_t digits = (frame.length + 3) / 4;
    if (digits % 2 != 0) {
        *out++ = Digits[(frame.bits >> (4 * --digits)) & 0xFU];
    }
    for (; digits > 0; digits -= 2) {
        std::memcpy(out, Texts.hex[(frame.bits >> (4 * digits - 8)) & 0xFFU].data(), 2);
        out += 2;
    }
    return out;
}

char* SevenBytes(char* out, const decoding::SevenBytes& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Four characters are copied whatever the length: the room is there.
        std::memcpy(out, Texts.decimal[bytes[i]].data(), 4);
        out += Texts.decimalLength[bytes[i]];
        *out++ = '.';
    }
    return out - 1;
}

char* WrongBits(char* out, const decoding::ParityVerdict& verdict) {
    for (std::size_t i = 0; i < verdict.wrongCount; ++i) {
        if (i > 0) {
            *out++ = ',';
        }
        out = Unsigned(out, static_cast<std::uint64_t>(verdict.wrongBits[i]));
    }
    return out;
}

char* Positions(char* out, std::uint64_t mask, std::int32_t length) {
    bool first = true;
    decoding::ForEachPosition(mask, length, [&](std::int32_t position) {
        if (!first) {
            *out++ = ',';
        }
        first = false;
        out = Unsigned(out, static_cast<std::uint64_t>(position));
    });
    return out;
}

} // namespace twdecode::pieces
