#pragma once

#include "input/read/CardRead.h"
#include "input/read/ReadSettings.h"
#include "options/Options.h"

#include <string>
#include <string_view>

namespace twdecode {

ReadSettings ReadSettingsOf(const Options& options);

// Skipped: blank or a comment. NoRead: a log line without a read, under
// --chercher only, where it is no fault.
enum class LineKind { Read, Skipped, Invalid, NoRead };

// Reads one input line. Blank lines and lines starting with '#' are Skipped.
// An Invalid line leaves the French reason in `fault`; the fault text is only
// touched on that path, so good reads never allocate. Views in `read` point
// into `line`.
LineKind ParseLine(std::string_view line, const ReadSettings& settings, CardRead& read,
                   std::string& fault);

inline LineKind ParseLine(std::string_view line, Job job, CardRead& read, std::string& fault) {
    return ParseLine(line, ReadSettings{job, false, std::nullopt}, read, fault);
}

} // namespace twdecode
