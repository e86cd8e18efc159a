#pragma once

#include "input/forms/FormEntry.h"
#include "input/read/CardRead.h"

#include <string>
#include <string_view>

namespace twdecode::forms {

// A length, a colon and the frame in hex, last bit sent lowest, as readers
// and panels print it: 26:2F623AE, 26:0x2F623AE. Frames of 1 to 64 bits.
bool ParseLengthHex(std::string_view text, CardRead& read, FaultText fault);

// N:hex; in a log line, N of 1 to 64 written without a leading zero, as
// many hex digits as N bits take, one colon, and not a time (8:30).
extern const FormEntry LengthHexEntry;

} // namespace twdecode::forms
