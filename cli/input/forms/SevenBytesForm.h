#pragma once

#include "input/forms/FormEntry.h"
#include "input/read/CardRead.h"
#include "options/Job.h"

#include <string>
#include <string_view>

namespace twdecode::forms {

// Seven decimal bytes as the window takes them, separated by full stops,
// commas or blanks: 26.0.0.128.235.136.189, 26,0,0,128,235,136,189,
// 26 0 0 128 235 136 189. Byte 1 is the frame length N (1 to 48), bytes 2 to
// 7 the frame, byte 7 first; bits after bit N are ignored and noted. Under
// the magnetic job all seven bytes are track data.
bool ParseSevenBytes(std::string_view text, Job job, CardRead& read, FaultText fault);

// Seven bytes; in a log line, joined by full stops or commas and with a
// length (byte 1) of at least 20, which a version (1.2.3.4.5.6.7) lacks.
extern const FormEntry SevenBytesEntry;

} // namespace twdecode::forms
