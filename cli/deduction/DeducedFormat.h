#pragma once

#include "decoding/formats/FormatDefinition.h"
#include "deduction/LayoutDeduction.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace twdecode {

// A deduced layout as a site format: its fields, its check bits, and the
// bits every card carried with a 1 written as fixed bits, so that the
// site's cards decode with it and new ones encode alike. Named DEDUITN for
// a frame of N bits.
decoding::FormatDefinition DeducedFormat(const DeducedLayout& layout, std::size_t cardCount);

// The format as a site's format file that --formats reads, after comment
// lines that say how it was found, what stays uncertain, then each of
// `notes` (what the run adds: the other layouts, the formats known already).
std::string DeducedFormatFile(const DeducedLayout& layout, std::size_t cardCount,
                              std::span<const std::string> notes = {});

} // namespace twdecode
