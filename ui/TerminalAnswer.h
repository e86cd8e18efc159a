#pragma once

#include <string_view>

// Writes the answer to --help or --version (UTF-8) where the user who asked
// reads it; false when it could not be written.
bool WriteTerminalAnswer(std::string_view text);
