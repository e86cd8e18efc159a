#include "platform/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace twdecode::platform {

int OpenForReading(const std::string& path) {
    // The name is UTF-8: the program's manifest makes that the code page of
    // every narrow-character call.
    const int fd = ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd >= 0) {
        return fd;
    }
    // Windows refuses a folder as "access denied"; say what it is, as Linux does.
    const int error = errno;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    const bool folder =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    errno = folder ? EISDIR : error;
    return -1;
}

} // namespace twdecode::platform
