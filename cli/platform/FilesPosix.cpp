#include "platform/Files.h"

#include <fcntl.h>

namespace twdecode::platform {

int OpenForReading(const std::string& path) {
    // A folder opens here; reading it fails with EISDIR.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace twdecode::platform
