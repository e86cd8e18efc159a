#pragma once

#include <string>
#include <string_view>
#include <windows.h>

// The window's controls, found by the name each carries as in the layout
// (edCD1, UpDown1, PageControl1…), and read as a user sees them.

// The control of that name among the window's descendants; throws
// StepFailure when there is none.
HWND FindControl(HWND window, std::string_view name);
// A window's text: a field's text, a group's or a button's caption (UTF-8).
std::string TextOf(HWND window);
// Whether a check box is checked.
bool IsChecked(HWND box);
// The control's place on the screen.
RECT ScreenRect(HWND window);
