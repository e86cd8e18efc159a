#pragma once

#include "decoding/frames/Frame.h"
#include "decoding/osdp/Packet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace decoding::osdp {

// osdp_RAW: the reader, the format code (0 raw bits, 1 Wiegand), the bit
// count, 16 bits little-endian, then the bits left-justified in whole bytes,
// the first bit in the high bit of the first byte, zeros after the last.
struct RawCard {
    std::uint8_t reader = 0;
    std::uint8_t format = 0;
    std::uint16_t bitCount = 0;
    std::span<const std::uint8_t> bytes; // the card's bytes, ceil(bitCount / 8)
    // The bits as a frame, first bit sent highest, for up to 64 bits.
    std::optional<Frame> frame;
};

// None when the data is shorter than its bit count says.
std::optional<RawCard> ReadRawCard(std::span<const std::uint8_t> data);

// osdp_FMT: the reader, the read direction (0 forward, 1 reversed), the
// character count and the characters.
struct FormattedCard {
    std::uint8_t reader = 0;
    std::uint8_t direction = 0;
    std::span<const std::uint8_t> characters;
};

std::optional<FormattedCard> ReadFormattedCard(std::span<const std::uint8_t> data);

// osdp_KEYPAD: the reader, the digit count and the keys: '0' to '9' as
// 0x30 to 0x39, '*' as 0x7F, '#' as 0x0D, F1 to F4 as 0x41 to 0x44.
struct KeypadKeys {
    std::uint8_t reader = 0;
    std::span<const std::uint8_t> keys;
};

std::optional<KeypadKeys> ReadKeypadKeys(std::span<const std::uint8_t> data);

// A key of osdp_KEYPAD as the PIN it goes into holds it: '0' to '9', '*',
// '#'; none for a function key or a byte that is no key.
std::optional<char> PinKeyOf(std::uint8_t key);

// A key as shown: "1", "*", "#", "F1", or "?" for a byte that is no key.
void AppendKeyName(std::string& text, std::uint8_t key);

} // namespace decoding::osdp
