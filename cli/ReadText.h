#pragma once

#include "ReadParser.h"

#include <string>

namespace twdecode {

// A frame written in one of the three input forms, as twdecode reads it back:
// "26.0.0.128.235.136.189", "26:2F623AE" or "0b10111101100010001110101110".
std::string ReadText(const decoding::Frame& frame, ReadForm form);

} // namespace twdecode
