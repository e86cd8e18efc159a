#pragma once

#include "decoding/formats/FormatDefinition.h"
#include "decoding/frames/Frame.h"

#include <cstdint>
#include <vector>

namespace decoding {

// Where a number's bits stand in a frame: every run of positions, first
// sent first, that holds the number in binary, most significant bit first,
// from its highest 1 (0 is one bit).
std::vector<PositionSpan> NumberBitsIn(const Frame& frame, std::uint64_t number);

} // namespace decoding
