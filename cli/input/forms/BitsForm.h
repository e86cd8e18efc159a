#pragma once

#include "input/forms/FormEntry.h"
#include "input/read/CardRead.h"

#include <string>
#include <string_view>

namespace twdecode::forms {

// 0b and the frame's bits, first bit sent first: 1 to 64 bits.
bool ParseBits(std::string_view text, CardRead& read, FaultText fault);

// 0b and bits; in a log line, any number of bits says it is a read.
extern const FormEntry BitsEntry;

} // namespace twdecode::forms
