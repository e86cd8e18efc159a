#pragma once

#include "deduction/LayoutDeduction.h"
#include "io/OutputBuffer.h"

#include <cstddef>
#include <span>
#include <string>

namespace twdecode {

// The layouts found, for a person: a line saying how many pairs of how
// many bits gave how many layouts, then a block per layout, the most
// plausible first, with what stays uncertain; the first ten, then how many
// more.
void WriteDeductionText(std::span<const DeducedLayout> layouts, std::size_t cardCount,
                        std::span<const std::string> knownFormats, OutputBuffer& out);

// The formats known already that give every card its printed numbers, as a
// sentence: "H10304 donne déjà ces numéros : --format-carte H10304".
std::string KnownFormatsText(std::span<const std::string> names);

// The layouts beyond the first, as one sentence for the format file's
// comments and the text's header; empty when there is one.
std::string OtherLayoutsDoubt(std::size_t layoutCount);

} // namespace twdecode
