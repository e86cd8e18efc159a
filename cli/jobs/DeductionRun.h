#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "deduction/CardPair.h"
#include "deduction/LayoutDeduction.h"
#include "io/JobIo.h"
#include "options/Options.h"

#include <span>
#include <string>
#include <variant>
#include <vector>

namespace twdecode {

// --deduire: reads the pairs of the command line, its files or standard
// input, finds the layouts that give every card its printed number and
// writes them (text) or the most plausible as a site format file (toml).
// A wrong pair, pairs of different lengths or pairs no layout fits are
// named on the error sink. The formats of `catalogue` that already give
// every card its printed numbers are named first. Returns the exit status.
int RunDeduction(const Options& options, const decoding::FormatCatalogue& catalogue, JobIo& io);

// The formats, built in or the site's, that give every card its printed
// numbers, as --imprime finds them.
std::vector<std::string> FormatsGiving(const decoding::FormatCatalogue& catalogue,
                                       std::span<const KnownCard> cards);

// The one length every pair's read may have, the first pair's likeliest
// first; or the French fault when there is none.
std::variant<std::int32_t, std::string> CommonLength(std::span<const CardPair> pairs);

} // namespace twdecode
