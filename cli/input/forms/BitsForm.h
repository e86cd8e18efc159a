#pragma once

#include "input/CardRead.h"

#include <string>
#include <string_view>

namespace twdecode::forms {

// 0b and the frame's bits, first bit sent first: 1 to 64 bits.
bool ParseBits(std::string_view text, CardRead& read, std::string& fault);

// Inside a log line, only 20 bits or more are taken for a read.
bool LooksLikeBits(std::string_view token);

} // namespace twdecode::forms
