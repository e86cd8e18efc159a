#pragma once

#include "input/read/CardRead.h"

#include <string_view>

namespace twdecode {

// A key press as reader tools log it, its length stated before a value too
// short for any card: "received 8-bit value: a5", "4-bit 0x5". `previous`
// and `earlier` are the two words before `word`, without the punctuation
// around them. Sets the read's frame when it is one.
bool ReadLoggedKey(std::string_view word, std::string_view previous, std::string_view earlier,
                   CardRead& read);

} // namespace twdecode
