#include "CandidateOrder.h"

#include "ReadReport.h"

#include <algorithm>

namespace twdecode::forms {

namespace {

// Lower is likelier: a known format whose checks pass says more than the
// standard parity alone, which any length has.
int Rank(FrameStrength strength) {
    switch (strength) {
    case FrameStrength::FormatCorrect:
        return 0;
    case FrameStrength::StandardCorrect:
        return 1;
    case FrameStrength::NoneCorrect:
        break;
    }
    return 2;
}

} // namespace

std::size_t KeepLikelyFrames(std::span<decoding::Frame> frames) {
    // Few frames (at most one per length): ranks are worked out once each.
    std::array<int, decoding::WidestFrameLength + 2> ranks{};
    const std::size_t count = std::min(frames.size(), ranks.size());
    std::array<std::size_t, decoding::WidestFrameLength + 2> order{};
    for (std::size_t i = 0; i < count; ++i) {
        ranks[i] = Rank(StrengthOf(frames[i]));
        order[i] = i;
    }
    // Equal ranks keep the order they were tried in: shortest length first.
    std::stable_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count),
                     [&](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
    std::array<decoding::Frame, decoding::WidestFrameLength + 2> sorted{};
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (ranks[order[i]] < 2) {
            sorted[kept++] = frames[order[i]];
        }
    }
    std::copy(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(kept), frames.begin());
    return kept;
}

} // namespace twdecode::forms
