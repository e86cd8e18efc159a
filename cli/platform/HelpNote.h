#pragma once

#include <string_view>

namespace twdecode::platform {

// What --help adds, after its examples, about the program's own system: on
// Windows where the user's format file is, how typed input ends and examples
// with Windows paths; nothing on POSIX, whose ways the help already shows.
std::string_view HelpNote();

} // namespace twdecode::platform
