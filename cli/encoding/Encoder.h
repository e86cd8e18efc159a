#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "io/ExitStatus.h"
#include "options/Options.h"
#include "output/ReportWriter.h"

#include <string>

namespace twdecode {

// What one encoding ends with: the exit status and, on a failure, why in
// French.
struct EncodingOutcome {
    int status = AllDecoded;
    std::string fault;
};

// Encodes the card the options describe and writes it: in one format of the
// catalogue (by name or alias), with the standard parity over a length, or
// in every format where the values fit.
EncodingOutcome EncodeCards(const Options& options, const decoding::FormatCatalogue& catalogue,
                            OutputBuffer& out, bool colour);

} // namespace twdecode
