#pragma once

#include "Win32Native.h"

namespace toolkit::detail {

// The page of a page control takes the control's client area less the tab
// row and the frame: the classic metrics the layouts are drawn against, the
// same on every system, so that the controls on a page fall where the layout
// puts them.
RECT PageBounds(const RECT& pageControlBounds);

// Moves the window to its bounds scaled to its monitor; a page control's
// pages follow.
void ApplyBounds(TControl::Native& native);
// Gives the window its font at its monitor's scale.
void ApplyFont(TControl::Native& native);
// Both, for every control of a form: its monitor's scale changed.
void ApplyScaleToChildren(HWND form);

} // namespace toolkit::detail
