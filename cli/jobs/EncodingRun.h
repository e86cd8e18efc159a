#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "io/JobIo.h"
#include "options/Options.h"

namespace twdecode {

// The encoding job (--encoder): the card or keypad frame the options
// describe, written; a refusal said as a usage fault when the options are
// wrong, as a fault when the values fit no format. Returns the exit status.
int RunEncoding(const Options& options, const decoding::FormatCatalogue& catalogue, JobIo& io);

} // namespace twdecode
