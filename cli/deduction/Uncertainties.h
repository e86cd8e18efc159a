#pragma once

#include "deduction/LayoutDeduction.h"

#include <cstddef>
#include <string>
#include <vector>

namespace twdecode {

// What the cards leave open in a layout, one French sentence each, with how
// many more pairs would settle it: where a field starts when the bits above
// its values read 0 on every card, which cover a check bit has when several
// fit, and the bits nothing explains.
std::vector<std::string> Uncertainties(const DeducedLayout& layout, std::size_t cardCount);

} // namespace twdecode
