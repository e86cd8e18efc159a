#include "Win32Native.h"

#include <commctrl.h>

namespace toolkit::detail {

namespace {

void RegisterClassOnce(const wchar_t* name, HICON icon) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // Their procedure is the controls' own (a subclass); the class adds none.
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = icon;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

} // namespace

void RegisterWindowClasses() {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof(controls);
        controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                         ICC_BAR_CLASSES | ICC_WIN95_CLASSES;
        InitCommonControlsEx(&controls);
        RegisterClassOnce(PanelClass, nullptr);
        // The program's own icon (resource 1), in the title bar and the task bar.
        RegisterClassOnce(FormClass, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
        return true;
    }();
    static_cast<void>(registered);
}

} // namespace toolkit::detail
