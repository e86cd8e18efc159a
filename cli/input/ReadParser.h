#pragma once

#include "decoding/FormatCatalogue.h"
#include "input/CardRead.h"
#include "options/Job.h"
#include "options/Options.h"

#include <optional>
#include <string>
#include <string_view>

namespace twdecode {

// How lines are read: the job (Wiegand or magnetic), --chercher and
// --decimal; and the formats that rank the lengths a bare hex value may have.
struct ReadSettings {
    Job job = Job::Wiegand;
    bool searchLines = false;
    std::optional<DecimalReading> decimal;
    const decoding::FormatCatalogue* catalogue = &decoding::FormatCatalogue::BuiltIn();
};

ReadSettings ReadSettingsOf(const Options& options);

// Skipped: blank or a comment. NoRead: a log line without a read, under
// --chercher only, where it is no fault.
enum class LineKind { Read, Skipped, Invalid, NoRead };

// The line without the blanks around it (spaces, tabs, carriage returns).
std::string_view Trimmed(std::string_view line);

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
