#include "platform/Console.h"

#include <unistd.h>

namespace twdecode::platform {

void PrepareStandardStreams() {
    // POSIX streams already carry bytes unchanged.
}

bool IsTerminal(int fd) {
    return ::isatty(fd) == 1;
}

bool TakesColours(int fd) {
    return IsTerminal(fd);
}

std::string_view EndOfInputKeys() {
    return "Ctrl+D";
}

} // namespace twdecode::platform
