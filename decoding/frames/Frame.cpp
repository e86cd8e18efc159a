#include "decoding/frames/Frame.h"

#include "decoding/frames/Wiegand.h"

#include <algorithm>

namespace decoding {

Frame FrameOf(const SevenBytes& bytes) {
    std::uint64_t aligned = 0;
    for (std::size_t i = bytes.size() - 1; i >= 1; --i) {
        aligned = (aligned << 8) | bytes[i];
    }
    const std::int32_t length = bytes[0];
    return {length, aligned >> (WidestSevenByteFrame - length)};
}

std::uint64_t WindowSubfield(const Frame& frame, std::int64_t start, std::int64_t count) {
    const std::int64_t L = frame.length;
    if (L == 0 || count < 0) {
        return 0;
    }
    start = std::max<std::int64_t>(start, 1);
    if (start > L) {
        return 0;
    }
    const std::int64_t end = std::min(L, start + count - 1);
    if (end < start) {
        return 0;
    }
    const auto width = static_cast<std::int32_t>(end - start + 1);
    return (frame.bits >> (L - end)) & LowBits(width);
}

SplitFields ExtractSplitFields(const Frame& frame, std::int32_t NBSC, std::int32_t NBID) {
    // Every read takes this: a split that fits between the parity bits
    // needs none of the window's bounds, two shifts and two masks.
    const std::int32_t L = frame.length;
    if (NBSC >= 1 && NBID >= 1 && NBSC < L && NBID < L) {
        return {(frame.bits >> (L - 1 - NBSC)) & LowBits(NBSC), (frame.bits >> 1) & LowBits(NBID)};
    }
    return {WindowSubfield(frame, 2, NBSC),
            WindowSubfield(frame, std::int64_t{frame.length} - NBID, NBID)};
}

Split DefaultSplit(std::int32_t frameLength) {
    const std::int32_t half = DefaultHalf(frameLength);
    return {half, std::max(0, frameLength - 2 - half)};
}

Frame FrameOfBits(std::string_view bits) {
    Frame frame{static_cast<std::int32_t>(bits.size()), 0};
    for (const char bit : bits) {
        frame.bits = frame.bits << 1 | (bit == '1' ? 1U : 0U);
    }
    return frame;
}

std::string BitsOf(const Frame& frame) {
    std::string bits;
    bits.reserve(static_cast<std::size_t>(frame.length));
    for (std::int32_t position = 1; position <= frame.length; ++position) {
        bits += BitAt(frame, position) ? '1' : '0';
    }
    return bits;
}

} // namespace decoding
