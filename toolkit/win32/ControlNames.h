#pragma once

#include <string>
#include <windows.h>

namespace toolkit::detail {

// Every control's window carries its toolkit name in this property, as a
// global atom, so that a program driving the window (a test driver, an
// automation tool) finds a control by the name the form knows it by.
constexpr const wchar_t* NameProperty = L"TarvelWiegand.Nom";

// Once for each window, as it is made.
void SetControlName(HWND window, const std::string& name);
void ForgetControlName(HWND window);

} // namespace toolkit::detail
