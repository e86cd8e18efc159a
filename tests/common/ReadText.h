#pragma once

#include "input/read/CardRead.h"

#include <string>

namespace twdecode {

// A frame written in one of the read forms, as twdecode reads it back:
// "26.0.0.128.235.136.189" (frames of up to 48 bits), "26:2F623AE",
// "0b10111101100010001110101110", "0x2F623AE" (bare hex), "2006F623AE"
// (as reader tools print it), "8065495" (the data bits in decimal, read back
// with --decimal 26).
std::string ReadText(const decoding::Frame& frame, ReadForm form);

// The value reader tools print for a frame: under a header bit 37 and a
// sentinel bit at bit N up to 36 bits, plain at 37 bits, with a start bit at
// bit N beyond; upper-case hex without a prefix.
std::string ReaderText(const decoding::Frame& frame);

} // namespace twdecode
