// Measures one start of a Windows program up to its window shown: starts the
// command line it is given, waits until a visible captioned window of that
// process answers a message (its message loop is running), prints the
// milliseconds that took, then closes the window as its close button would.
// scripts/bench-windows runs it under Wine, alternating the programs it
// compares.
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

constexpr DWORD kPatienceMilliseconds = 30000;

struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchShownWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    const bool captioned = (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
    if (owner == search.processId && captioned && IsWindowVisible(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND ShownWindowOf(DWORD processId) {
    Search search{processId, nullptr};
    EnumWindows(MatchShownWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// The command line after this program's own name, as the started program's.
std::wstring CommandLineToStart() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring line;
    for (int index = 1; index < count; ++index) {
        line += (index > 1 ? L" \"" : L"\"") + std::wstring(arguments[index]) + L"\"";
    }
    LocalFree(arguments);
    return line;
}

HWND AwaitShownWindow(const PROCESS_INFORMATION& started) {
    const ULONGLONG deadline = GetTickCount64() + kPatienceMilliseconds;
    while (GetTickCount64() < deadline) {
        if (const HWND window = ShownWindowOf(started.dwProcessId)) {
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMilliseconds, &answer);
            return window;
        }
        if (WaitForSingleObject(started.hProcess, 1) == WAIT_OBJECT_0) {
            return nullptr;
        }
    }
    return nullptr;
}

void Close(HWND window, const PROCESS_INFORMATION& started) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(started.hProcess, kPatienceMilliseconds) != WAIT_OBJECT_0) {
        TerminateProcess(started.hProcess, 1);
    }
}

} // namespace

int main() {
    std::wstring line = CommandLineToStart();
    if (line.empty()) {
        std::fputs("Usage : StartToWindow PROGRAMME [ARGUMENTS]...\n", stderr);
        return 2;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    LARGE_INTEGER begin;
    QueryPerformanceCounter(&begin);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        std::fprintf(stderr, "StartToWindow : impossible de lancer %ls (erreur %lu)\n",
                     line.c_str(), GetLastError());
        return 1;
    }
    const HWND window = AwaitShownWindow(started);
    LARGE_INTEGER end;
    QueryPerformanceCounter(&end);
    int status = 0;
    if (window) {
        std::printf("%.1f\n", Milliseconds(begin, end));
        Close(window, started);
    } else {
        std::fprintf(stderr, "StartToWindow : aucune fenêtre affichée par %ls\n", line.c_str());
        TerminateProcess(started.hProcess, 1);
        status = 1;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return status;
}
