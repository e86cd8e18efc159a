#pragma once

#include "io/ErrorSink.h"
#include "io/OutputBuffer.h"

namespace twdecode {

// What every job writes to: its answers, gathered for standard output, and
// its faults, said on standard error. `colour`: the text may be coloured (a
// person at a terminal who has not asked for none).
struct JobIo {
    OutputBuffer& out;
    ErrorSink& errors;
    bool colour = false;
};

} // namespace twdecode
