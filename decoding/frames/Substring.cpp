#include "decoding/frames/Substring.h"

#include <algorithm>

namespace decoding {

std::string Substring(std::string_view text, std::int32_t start, std::int32_t count) {
    // Starts and counts come from pasted frame lengths and can be any 32-bit
    // value, so positions are worked out in 64 bits where they cannot overflow.
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    const std::int64_t first = std::max<std::int64_t>(start, 1);
    if (count < 0 || first > length) {
        return {};
    }
    const std::int64_t available = length - first + 1;
    const std::int64_t taken = std::min<std::int64_t>(count, available);
    return std::string(
        text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(taken)));
}

} // namespace decoding
