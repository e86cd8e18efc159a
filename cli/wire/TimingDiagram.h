#pragma once

#include "wire/WireFramer.h"

#include <span>
#include <string>

namespace twdecode {

// A field of the frame to mark on the drawing: its positions (1 = the first
// bit sent) and its label ("code site 123").
struct DiagramField {
    std::string label;
    std::int32_t first = 0;
    std::int32_t last = 0;
};

// The frame's two lines as a timing diagram in one SVG file: D0 and D1 over
// time, each bit's value and position over its pulse, and the fields
// marked under the bits they hold.
std::string TimingDiagramSvg(const WireFrame& frame, std::span<const DiagramField> fields,
                             std::string_view title);

} // namespace twdecode
