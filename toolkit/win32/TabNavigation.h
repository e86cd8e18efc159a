#pragma once

#include "Win32Native.h"

namespace toolkit::detail {

// The Tab key pressed while `target` has the keyboard, with the modifiers held
// now: the focus moves to the next tab stop of its form (the previous one with
// Shift), Ctrl+Tab switches pages inside a page control, Alt+Tab is left to the
// system. False where the key is left to the window.
bool NavigateByTab(HWND target);
// The focus moves from `target` to the next tab stop of its form, as a plain
// Tab key does, whatever modifiers are held.
void MoveToNextTabStop(HWND target);
// The form's first tab stop takes the focus, as when the window first becomes
// active.
void FocusFirstTabStop(const TControl::Native& form);
// The form whose window this is or lies in, or nullptr.
TControl::Native* FormNativeOf(HWND window);

} // namespace toolkit::detail
