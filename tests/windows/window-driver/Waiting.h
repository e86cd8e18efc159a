#pragma once

#include <windows.h>

// The window answers input a moment later: a check is repeated until it holds
// or the time is up, and then made once more, so that its last answer counts.
template <typename Check> bool WaitUntil(Check check, DWORD milliseconds = 10000) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (GetTickCount64() < deadline) {
        if (check())
            return true;
        Sleep(50);
    }
    return check();
}
