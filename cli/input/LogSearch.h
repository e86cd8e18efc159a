#pragma once

#include "input/CardRead.h"
#include "input/ReadParser.h"

#include <string>
#include <string_view>

namespace twdecode::forms {

// Finds the read in a log line (--chercher): the first word in a form that
// a date, a time, a door name or a count never has — seven bytes joined by
// full stops or commas, N:hex with N of at least 20 and five hex digits or
// more, 0b and at least 20 bits, or hex of at least seven digits (reader
// header included). The text before and after it is kept as its context.
// A word of such a form that does not decode is named as a fault; a line
// without any is NoRead.
LineKind SearchLine(std::string_view line, const decoding::FormatCatalogue& catalogue,
                    CardRead& read, std::string& fault);

} // namespace twdecode::forms
