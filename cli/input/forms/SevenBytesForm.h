#pragma once

#include "input/CardRead.h"
#include "options/Job.h"

#include <string>
#include <string_view>

namespace twdecode::forms {

// Seven decimal bytes as the window takes them, separated by full stops,
// commas or blanks: 26.0.0.128.235.136.189, 26,0,0,128,235,136,189,
// 26 0 0 128 235 136 189. Byte 1 is the frame length N (1 to 48), bytes 2 to
// 7 the frame, byte 7 first; bits after bit N are ignored and noted. Under
// the magnetic job all seven bytes are track data.
bool ParseSevenBytes(std::string_view text, Job job, CardRead& read, std::string& fault);

// Whether a text is written with the separators of seven bytes.
bool HasByteSeparators(std::string_view text);

// Seven groups of one to three digits joined by full stops or commas: the
// shape of seven bytes inside a log line, which a date, a time or an
// address does not have.
bool LooksLikeSevenBytes(std::string_view token);

} // namespace twdecode::forms
