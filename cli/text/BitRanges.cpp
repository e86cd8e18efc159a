#include "text/BitRanges.h"

namespace twdecode {

namespace {

struct TextOut {
    std::string& text;
    void Put(std::string_view piece) { text += piece; }
    void PutUnsigned(std::uint64_t value) { text += std::to_string(value); }
};

} // namespace

std::string BitRangesText(std::span<const decoding::PositionSpan> runs) {
    std::string text;
    TextOut out{text};
    PutBitRanges(out, runs);
    return text;
}

std::string BitRangeText(std::int32_t first, std::int32_t last) {
    const decoding::PositionSpan run{first, last};
    return BitRangesText({&run, 1});
}

} // namespace twdecode
