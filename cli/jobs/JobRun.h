#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "io/JobIo.h"
#include "options/Job.h"
#include "options/Options.h"

namespace twdecode {

// The one shape of every job: it reads what the options give it, writes its
// answers on `io.out` and its faults on `io.errors`, and returns the exit
// status of the program.
using JobRun = int (*)(const Options& options, const decoding::FormatCatalogue& catalogue,
                       JobIo& io);

// The run of a job: decoding (Wiegand or magnetic reads), encoding,
// deducing a layout, listing the formats, reading OSDP packets.
JobRun RunOf(Job job);

// --liste-formats: every format of the catalogue, written.
int RunFormatList(const Options& options, const decoding::FormatCatalogue& catalogue, JobIo& io);

} // namespace twdecode
