#include "RunningProgram.h"

#include "StepFailure.h"
#include "Waiting.h"
#include "Wide.h"

#include <vector>

namespace {

// The window's class, as the toolkit registers it.
constexpr wchar_t kFormClass[] = L"TarvelWiegandForm";
// A first start in a new Wine prefix takes several seconds.
constexpr DWORD kStartTime = 60000;

struct Search {
    DWORD Process;
    bool MainWindow;
    HWND Main;
    HWND Found;
};

bool IsFormClass(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return std::wstring_view(name) == kFormClass;
}

BOOL CALLBACK Visit(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search.Process || !IsWindowVisible(window) || window == search.Main)
        return TRUE;
    // Tooltips are top-level windows too, without a title bar.
    const bool titled = (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
    if (!titled || search.MainWindow != IsFormClass(window))
        return TRUE;
    search.Found = window;
    return FALSE;
}

HWND FindTopLevel(DWORD process, bool mainWindow, HWND main) {
    Search search{process, mainWindow, main, nullptr};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

} // namespace

RunningProgram::RunningProgram(const std::wstring& program, const std::wstring& arguments) {
    std::wstring line = L"\"" + program + L"\"";
    if (!arguments.empty())
        line += L" " + arguments;
    std::vector<wchar_t> command(line.begin(), line.end());
    command.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info_))
        throw StepFailure("cannot start " + Narrow(program) + " (error " +
                          std::to_string(GetLastError()) + ")");
    WaitUntil([this] { return (window_ = FindTopLevel(Id(), true, nullptr)) != nullptr; },
              kStartTime);
    if (window_ == nullptr) {
        End();
        throw StepFailure("no window of class TarvelWiegandForm shown");
    }
}

RunningProgram::~RunningProgram() {
    End();
}

void RunningProgram::End() {
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

std::optional<DWORD> RunningProgram::ExitCode(DWORD milliseconds) const {
    if (WaitForSingleObject(info_.hProcess, milliseconds) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

HWND ShownBox(const RunningProgram& program) {
    return FindTopLevel(program.Id(), false, program.Window());
}
