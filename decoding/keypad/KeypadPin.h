#pragma once

#include "decoding/frames/Frame.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace decoding {

// Keypad readers that send a whole PIN at once send it as a 26-bit card
// (the standard 26-bit parity) in one of two ways: in binary, as the card
// number of code site 0, from 1 to 65 534; or in BCD, four bits a digit,
// either 0000 and five digits or six digits over the 24 data bits.
inline constexpr std::int32_t PinFrameLength = 26;
inline constexpr std::uint32_t LargestBinaryPin = 65534;
// What such a reader sends when the PIN could not be read.
inline constexpr std::uint32_t ReaderErrorPin = 65535;

struct PinReading {
    // The card number when the code site is 0: a PIN, or the error value.
    std::optional<std::uint32_t> binary;
    // The BCD digits when every four bits are one: five after 0000, else six.
    std::array<char, 6> bcdDigits{};
    std::size_t bcdCount = 0;

    bool BinaryIsPin() const { return binary && *binary >= 1 && *binary <= LargestBinaryPin; }
    bool BinaryIsReaderError() const { return binary == ReaderErrorPin; }
    std::string_view Bcd() const { return {bcdDigits.data(), bcdCount}; }
    bool Any() const { return binary.has_value() || bcdCount > 0; }
};

// What a 26-bit frame may say as a PIN; nothing unless its parity is right.
PinReading ReadPinFrame(const Frame& frame);

// The same for any frame, asked of every read: nothing unless it has 26 bits.
inline PinReading ReadPin(const Frame& frame) {
    return frame.length == PinFrameLength ? ReadPinFrame(frame) : PinReading{};
}

// The 26-bit frame of a PIN, binary (1 to 65 534); none out of that range.
std::optional<Frame> BinaryPinFrame(std::uint32_t pin);

// The 26-bit frame of a PIN in BCD: up to five digits after 0000 (fewer
// are led by zeros), or six; none for other text.
std::optional<Frame> BcdPinFrame(std::string_view digits);

} // namespace decoding
