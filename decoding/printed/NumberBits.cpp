#include "decoding/printed/NumberBits.h"

#include <algorithm>
#include <bit>

namespace decoding {

std::vector<PositionSpan> NumberBitsIn(const Frame& frame, std::uint64_t number) {
    const auto width = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::bit_width(number)));
    std::vector<PositionSpan> runs;
    // A run ending at position `last` is the frame's bits shifted down by
    // the positions after it.
    for (std::int32_t last = width; last <= frame.length; ++last) {
        if (((frame.bits >> (frame.length - last)) & LowBits(width)) == number) {
            runs.push_back({last - width + 1, last});
        }
    }
    return runs;
}

} // namespace decoding
