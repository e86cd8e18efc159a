#pragma once

#include <string>
#include <string_view>

namespace twdecode {

// An argument as a usage fault repeats it: whole when it is short, else its
// first characters and "…", so that a pasted log line or a runaway number
// leaves a message that still fits the screen. Bytes that are not UTF-8 are
// written as \xHH.
std::string ShortenedArgument(std::string_view argument);

} // namespace twdecode
