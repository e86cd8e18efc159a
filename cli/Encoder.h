#pragma once

#include "ExitStatus.h"
#include "Options.h"
#include "ReportWriter.h"

#include <string>

namespace twdecode {

// Encodes the card the options describe and writes it. Returns the exit
// status; on a failure `fault` says why in French.
int RunEncoder(const Options& options, OutputBuffer& out, bool colour, std::string& fault);

} // namespace twdecode
