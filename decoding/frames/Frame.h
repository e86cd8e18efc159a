#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace decoding {

// A Wiegand frame held as a whole number: the last transmitted bit is the
// lowest bit, as readers print a frame in hex. Position 1 (the first
// transmitted bit) is bit `length - 1`. A frame written in hex or in bits has
// up to 64 bits; seven bytes hold at most 48.
struct Frame {
    std::int32_t length = 0;
    std::uint64_t bits = 0;

    friend bool operator==(const Frame&, const Frame&) = default;
};

// The longest frame seven bytes hold, as in the window.
inline constexpr std::int32_t WidestSevenByteFrame = 48;
// The longest frame a Frame holds, a card format may have and any other form
// of a read may write: what one 64-bit word holds.
inline constexpr std::int32_t WidestFrameLength = 64;

// The seven bytes of a card read as the window lays them out: byte 1 is N,
// byte 7 carries the first eight frame bits, the frame left-aligned.
using SevenBytes = std::array<std::uint8_t, 7>;

// Mask of `count` low bits (0 to 64).
constexpr std::uint64_t LowBits(std::int32_t count) {
    return count <= 0 ? 0 : count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// The bit at 1-based frame position `position` (1 to length).
constexpr bool BitAt(const Frame& frame, std::int32_t position) {
    return ((frame.bits >> (frame.length - position)) & 1U) != 0;
}

// The frame a string of '0' and '1' stands for, first transmitted first (any
// character but '1' is a 0); at most 64 characters.
Frame FrameOfBits(std::string_view bits);

// The frame as '0' and '1', first transmitted first.
std::string BitsOf(const Frame& frame);

// The mask of frame position `position` in Frame::bits.
constexpr std::uint64_t PositionMask(std::int32_t length, std::int32_t position) {
    return std::uint64_t{1} << (length - position);
}

// The 48 bits that bytes 7 down to 2 hold, byte 7 highest: the frame
// left-aligned. Frames of 1 to 48 bits only.
constexpr std::uint64_t LeftAligned(const Frame& frame) {
    return frame.bits << (WidestSevenByteFrame - frame.length);
}

// The seven bytes of a frame of 1 to 48 bits, bits after the frame clear.
constexpr SevenBytes SevenBytesOf(const Frame& frame) {
    const std::uint64_t aligned = LeftAligned(frame);
    // Byte 2 holds the lowest eight of the 48 bits, byte 7 the highest.
    return {static_cast<std::uint8_t>(frame.length),  static_cast<std::uint8_t>(aligned),
            static_cast<std::uint8_t>(aligned >> 8),  static_cast<std::uint8_t>(aligned >> 16),
            static_cast<std::uint8_t>(aligned >> 24), static_cast<std::uint8_t>(aligned >> 32),
            static_cast<std::uint8_t>(aligned >> 40)};
}

// The frame that seven bytes describe (byte 1 from 1 to 48); bits past the
// frame are ignored, as in the window.
Frame FrameOf(const SevenBytes& bytes);

// The window's field extraction on an integer frame: the value of the
// `count` bits from position `start`, with the same rules as its substring
// (a start below 1 counts as 1 and keeps the count; a start past the end or
// a negative count gives 0; a count past the end stops there).
std::uint64_t WindowSubfield(const Frame& frame, std::int64_t start, std::int64_t count);

struct SplitFields {
    std::uint64_t systemCode = 0;
    std::uint64_t cardNumber = 0;
};

// System code from position 2, NBSC bits; card number ending just before the
// last bit, NBID bits: the window's ExtractFields for frames of up to 48 bits.
SplitFields ExtractSplitFields(const Frame& frame, std::int32_t NBSC, std::int32_t NBID);

// The window's default split: (N - 2) / 2 bits of system code, the rest of
// the bits between the two parity bits for the card number.
struct Split {
    std::int32_t NBSC = 0;
    std::int32_t NBID = 0;
};
Split DefaultSplit(std::int32_t frameLength);

} // namespace decoding
