#include "TerminalAnswer.h"

#include <string>
#include <windows.h>

// The window is a GUI program: Windows gives it no console, and the command
// prompt that started it does not wait for it. Redirected, its output is
// the file or pipe it was given; otherwise the answer goes to the console of
// the prompt, in UTF-16 so that the accents read right whatever its code
// page.
namespace {

std::wstring Widen(std::string_view text) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

bool WriteToConsole(HANDLE console, std::string_view text) {
    // The prompt is already back when a GUI program writes: the answer
    // starts on a line of its own.
    const std::wstring wide = L"\n" + Widen(text);
    DWORD written = 0;
    return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written,
                         nullptr) &&
           written == wide.size();
}

bool WriteToFile(HANDLE file, std::string_view text) {
    DWORD written = 0;
    return WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

bool Usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

bool WriteTerminalAnswer(std::string_view text) {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (Usable(output)) {
        return GetConsoleMode(output, &mode) ? WriteToConsole(output, text)
                                             : WriteToFile(output, text);
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        return true; // started without a console (Explorer, a link): nobody to tell
    }
    HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool written = WriteToConsole(console, text);
    CloseHandle(console);
    return written;
}
