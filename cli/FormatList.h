#pragma once

#include "OutputBuffer.h"
#include "ReportWriter.h"

namespace twdecode {

// --liste-formats: every known card format, one block (text), one line (TSV,
// after a header whose first column is `nom`) or one JSON object per line.
// The bash completion takes the format names from the TSV's first column.
void WriteFormatList(OutputFormat format, OutputBuffer& out);

} // namespace twdecode
