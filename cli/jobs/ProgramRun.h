#pragma once

#include "siteformats/UserFormatFile.h"

#include <span>

namespace twdecode {

// One whole run of twdecode, as its command line asks: the options read, the
// site's formats loaded, the job run, its answers written to `outFd` and its
// faults to `errFd`; the exit status. `main` calls it with the process's own
// streams and environment; the browser page's engine calls it once per
// answer with files of its in-memory file system, so that both give the very
// same output for the same arguments.
int RunProgram(std::span<const char* const> arguments, int outFd, int errFd,
               const FormatFileEnvironment& environment);

} // namespace twdecode
