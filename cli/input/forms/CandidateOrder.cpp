#include "input/forms/CandidateOrder.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace twdecode::forms {

namespace {

bool StandardParityCorrect(const decoding::FormatCatalogue& catalogue,
                           const decoding::Frame& frame) {
    return frame.length >= 3 && catalogue.Standard().Check(frame).Correct();
}

// Lower is likelier. A probable format says more than the standard parity
// alone, which any length has; between two lengths with a probable format,
// the one whose format stands higher in the catalogue: the site's own, then
// the common, then the one fewer frames pass.
struct Likelihood {
    int group = 2; // 0: a probable format, 1: only the standard parity, 2: neither
    std::size_t standing = 0;

    bool Kept() const { return group < 2; }
    friend bool operator<(const Likelihood& a, const Likelihood& b) {
        return std::tie(a.group, a.standing) < std::tie(b.group, b.standing);
    }
};

Likelihood LikelihoodOf(const decoding::Frame& frame, const decoding::FormatCatalogue& catalogue) {
    const std::optional<std::size_t> probable = catalogue.Probable(frame);
    if (probable) {
        return {0, catalogue.StandingOf(*probable)};
    }
    return {StrengthOf(catalogue, probable, frame) == FrameStrength::StandardCorrect ? 1 : 2};
}

} // namespace

FrameStrength StrengthOf(const decoding::FormatCatalogue& catalogue,
                         const std::optional<std::size_t>& probable, const decoding::Frame& frame) {
    if (probable) {
        return FrameStrength::FormatCorrect;
    }
    return StandardParityCorrect(catalogue, frame) ? FrameStrength::StandardCorrect
                                                   : FrameStrength::NoneCorrect;
}

FrameStrength StrengthOf(const decoding::FormatCatalogue& catalogue, const decoding::Frame& frame) {
    return StrengthOf(catalogue, catalogue.Probable(frame), frame);
}

std::size_t KeepLikelyFrames(std::span<decoding::Frame> frames,
                             const decoding::FormatCatalogue& catalogue) {
    // Few frames (at most one per length): each is weighed once.
    std::array<Likelihood, decoding::WidestFrameLength + 2> likelihoods{};
    const std::size_t count = std::min(frames.size(), likelihoods.size());
    std::array<std::size_t, decoding::WidestFrameLength + 2> order{};
    for (std::size_t i = 0; i < count; ++i) {
        likelihoods[i] = LikelihoodOf(frames[i], catalogue);
        order[i] = i;
    }
    // Equally likely frames keep the order they were tried in: shortest first.
    std::stable_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count),
                     [&](std::size_t a, std::size_t b) { return likelihoods[a] < likelihoods[b]; });
    std::array<decoding::Frame, decoding::WidestFrameLength + 2> sorted{};
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (likelihoods[order[i]].Kept()) {
            sorted[kept++] = frames[order[i]];
        }
    }
    std::copy(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(kept), frames.begin());
    return kept;
}

} // namespace twdecode::forms
