#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "io/ExitStatus.h"
#include "options/Options.h"
#include "output/ReportWriter.h"

#include <string>

namespace twdecode {

// Encodes the card the options describe and writes it: in one format of the
// catalogue (by name or alias), with the standard parity over a length, or
// in every format where the values fit. Returns the exit status; on a
// failure `fault` says why in French.
int RunEncoder(const Options& options, const decoding::FormatCatalogue& catalogue,
               OutputBuffer& out, bool colour, std::string& fault);

} // namespace twdecode
