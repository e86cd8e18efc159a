#pragma once

#include "Options.h"
#include "ReportWriter.h"

#include <string>

namespace twdecode {

// Exit statuses of the program.
inline constexpr int AllDecoded = 0;
inline constexpr int SomeFailed = 1;
inline constexpr int UsageFault = 2;

// Encodes the card the options describe and writes it. Returns the exit
// status; on a failure `fault` says why in French.
int RunEncoder(const Options& options, OutputBuffer& out, bool colour, std::string& fault);

} // namespace twdecode
