#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "decoding/frames/Frame.h"

#include <cstddef>
#include <span>

namespace twdecode::forms {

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
