#pragma once

#include "Job.h"
#include "decoding/Frame.h"

#include <string>
#include <string_view>

namespace twdecode {

// The three ways a read is written: the window's seven bytes, a length and a
// hex value as readers print it, or the bits in the order they were sent.
enum class ReadForm { SevenBytes, Hex, Bits };

struct CardRead {
    ReadForm form = ReadForm::SevenBytes;
    decoding::SevenBytes bytes{};
    decoding::Frame frame;
};

enum class LineKind { Read, Skipped, Invalid };

// The line without the blanks around it (spaces, tabs, carriage returns).
std::string_view Trimmed(std::string_view line);

// Reads one input line. Blank lines and lines starting with '#' are Skipped.
// An Invalid line leaves the French reason in `fault`; the fault text is only
// touched on that path, so good reads never allocate.
LineKind ParseLine(std::string_view line, Job mode, CardRead& read, std::string& fault);

} // namespace twdecode
