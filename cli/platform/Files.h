#pragma once

#include <string>

namespace twdecode::platform {

// Opens a file to read its bytes as they are, without handing it to any
// program started meanwhile. -1 with errno when it cannot be read; a folder
// gives EISDIR on every system, at the open or at the first read.
int OpenForReading(const std::string& path);

} // namespace twdecode::platform
