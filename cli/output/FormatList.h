#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "io/OutputBuffer.h"
#include "output/ReportWriter.h"

namespace twdecode {

// --liste-formats: every format of the catalogue in table order (built in,
// then the site's), in the words of a format file, with where it comes from:
// one block (text), one line (TSV, after a header whose first column is
// `nom`) or one JSON object per line. The bash completion takes the names
// from the TSV's first column and the aliases from its `aliases` column.
void WriteFormatList(const decoding::FormatCatalogue& catalogue, OutputFormat format,
                     OutputBuffer& out);

} // namespace twdecode
