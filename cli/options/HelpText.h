#pragma once

#include <string_view>

namespace twdecode {

// What --help prints: usage, input forms, options and examples, in French.
std::string_view HelpText();

// What --version prints, with its line feed.
std::string_view VersionText();

} // namespace twdecode
