#include "platform/Console.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace twdecode::platform {

namespace {

HANDLE ConsoleOf(int fd) {
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    DWORD mode = 0;
    // msvcrt's isatty also answers for NUL; only a console has a mode.
    if (handle == INVALID_HANDLE_VALUE || ::GetConsoleMode(handle, &mode) == 0) {
        return nullptr;
    }
    return handle;
}

// The console belongs to the shell that started the program too: its code
// pages and its output mode are put back as they were when the program ends.
class ConsoleRestorer {
public:
    ConsoleRestorer() : outputPage_(::GetConsoleOutputCP()), inputPage_(::GetConsoleCP()) {}
    ConsoleRestorer(const ConsoleRestorer&) = delete;
    ConsoleRestorer& operator=(const ConsoleRestorer&) = delete;
    ~ConsoleRestorer() {
        if (outputPage_ != 0) {
            ::SetConsoleOutputCP(outputPage_);
        }
        if (inputPage_ != 0) {
            ::SetConsoleCP(inputPage_);
        }
        if (modeHandle_ != nullptr) {
            ::SetConsoleMode(modeHandle_, mode_);
        }
    }

    void KeepMode(HANDLE handle, DWORD mode) {
        if (modeHandle_ == nullptr) {
            modeHandle_ = handle;
            mode_ = mode;
        }
    }

private:
    const UINT outputPage_;
    const UINT inputPage_;
    HANDLE modeHandle_ = nullptr;
    DWORD mode_ = 0;
};

ConsoleRestorer& Restorer() {
    static ConsoleRestorer restorer;
    return restorer;
}

} // namespace

void PrepareStandardStreams() {
    // Input typed at a console stays in text mode, where a line that starts
    // with Ctrl+Z ends it, as Windows users expect; everything else carries
    // bytes unchanged.
    if (!IsTerminal(0)) {
        ::_setmode(0, _O_BINARY);
    }
    ::_setmode(1, _O_BINARY);
    ::_setmode(2, _O_BINARY);
    if (ConsoleOf(0) != nullptr || ConsoleOf(1) != nullptr || ConsoleOf(2) != nullptr) {
        Restorer();
        ::SetConsoleOutputCP(CP_UTF8);
        ::SetConsoleCP(CP_UTF8);
    }
}

bool IsTerminal(int fd) {
    return ConsoleOf(fd) != nullptr;
}

bool TakesColours(int fd) {
    const HANDLE console = ConsoleOf(fd);
    DWORD mode = 0;
    if (console == nullptr || ::GetConsoleMode(console, &mode) == 0) {
        return false;
    }
    if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
        return true;
    }
    // A console without virtual-terminal mode would print the escapes as
    // they are: no colour there.
    Restorer().KeepMode(console, mode);
    return ::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

std::string_view EndOfInputKeys() {
    return "Ctrl+Z puis Entrée";
}

} // namespace twdecode::platform
