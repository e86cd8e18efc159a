#pragma once

#include "decoding/Frame.h"

#include <cstddef>
#include <span>

namespace twdecode::forms {

// Frames one written value may stand for are kept when a known format or the
// standard parity reads them correctly, and put in the order a technician
// should look at them. The one place that decides that order.
// Returns how many frames are kept, at the front of `frames`.
std::size_t KeepLikelyFrames(std::span<decoding::Frame> frames);

} // namespace twdecode::forms
