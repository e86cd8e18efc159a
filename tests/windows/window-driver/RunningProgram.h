#pragma once

#include <optional>
#include <string>
#include <windows.h>

// The window program started for one scenario, and its main window. Ended
// by force when the scenario leaves it running.
class RunningProgram {
public:
    // Throws StepFailure when the program does not start or shows no window.
    RunningProgram(const std::wstring& program, const std::wstring& arguments);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    HWND Window() const { return window_; }
    DWORD Id() const { return info_.dwProcessId; }
    HANDLE Process() const { return info_.hProcess; }
    // Its exit code once it has ended within the time, else nothing.
    std::optional<DWORD> ExitCode(DWORD milliseconds) const;

private:
    void End();

    PROCESS_INFORMATION info_{};
    HWND window_ = nullptr;
};

// The program's top-level windows shown other than the main window: its
// message boxes.
HWND ShownBox(const RunningProgram& program);
