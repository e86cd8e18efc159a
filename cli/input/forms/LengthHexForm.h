#pragma once

#include "input/CardRead.h"

#include <string>
#include <string_view>

namespace twdecode::forms {

// A length, a colon and the frame in hex, last bit sent lowest, as readers
// and panels print it: 26:2F623AE, 26:0x2F623AE. Frames of 1 to 64 bits.
bool ParseLengthHex(std::string_view text, CardRead& read, std::string& fault);

// Inside a log line, only a length of at least 20 bits with at least five
// hex digits is taken for a read: a time (17:02:11, 08:14) never is.
bool LooksLikeLengthHex(std::string_view token);

} // namespace twdecode::forms
