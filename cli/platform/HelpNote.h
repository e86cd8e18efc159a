#pragma once

#include <string_view>

namespace twdecode::platform {

// What --help adds, after its examples, about the program's own system: on
// Windows where the user's format file is, how typed input ends and examples
// with Windows paths; on POSIX where the package puts example files to try.
std::string_view HelpNote();

// The help of --formats, which names the user's own format file where this
// system looks for it.
std::string_view FormatsOptionHelp();

} // namespace twdecode::platform
