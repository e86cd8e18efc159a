#pragma once

#include "decoding/formats/FormatDefinition.h"
#include "deduction/LayoutDeduction.h"

#include <vector>

namespace twdecode {

// The steady bits in runs of consecutive positions, each with the values
// its bits hold ("32-35 = 0000"): what the format file writes as fixed
// bits, the text lists, and the doubts look at for a code site.
std::vector<decoding::BitConstraint> SteadyRuns(const std::vector<SteadyBit>& steady);

} // namespace twdecode
