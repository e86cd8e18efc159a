#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "decoding/frames/Frame.h"

#include <cstddef>
#include <optional>
#include <span>

namespace twdecode::forms {

// How well a frame reads: a format of its length with every check passed,
// only the standard parity correct, or neither.
enum class FrameStrength { FormatCorrect, StandardCorrect, NoneCorrect };
FrameStrength StrengthOf(const decoding::FormatCatalogue& catalogue, const decoding::Frame& frame);
inline FrameStrength StrengthOf(const decoding::Frame& frame) {
    return StrengthOf(decoding::FormatCatalogue::BuiltIn(), frame);
}
// The same when the frame's probable format is already known.
FrameStrength StrengthOf(const decoding::FormatCatalogue& catalogue,
                         const std::optional<std::size_t>& probable, const decoding::Frame& frame);

// Frames one written value may stand for are kept when a format of the
// catalogue or the standard parity reads them correctly, and put in the order
// a technician should look at them: lengths with a probable format first, the
// one whose probable format ranks higher (the site's own, the common, the
// stricter) before the other, then lengths where only the standard parity is
// correct. The one place that decides that order.
// Returns how many frames are kept, at the front of `frames`.
std::size_t KeepLikelyFrames(std::span<decoding::Frame> frames,
                             const decoding::FormatCatalogue& catalogue);

} // namespace twdecode::forms
