#pragma once

#include "Win32Native.h"

namespace toolkit::detail {

// The page of a page control takes the control's client area less the tab
// row and the frame: the classic metrics the layouts are drawn against, the
// same on every system, so that the controls on a page fall where the layout
// puts them.
RECT PageBounds(const RECT& pageControlBounds);

// Moves the window to its bounds scaled to its monitor, once it is placed;
// a page control's pages follow.
void ApplyBounds(TControl::Native& native);
// A window just made: raised and placed now if its form has been shown,
// otherwise when the form first is (PlaceWaitingControls), in the order
// they were made, so that later controls lie above earlier ones.
void PlaceWhenShown(TControl::Native& native);
// Every control still waiting, as a form is about to be shown (which the
// form records itself).
void PlaceWaitingControls();
// A window going away before it was placed.
void ForgetWaiting(const TControl::Native& native);
// Has the window drawn again, once it is placed.
void Repaint(const TControl::Native& native);
// Gives the window its font at its monitor's scale (redrawn if placed).
void ApplyFont(TControl::Native& native);
// Both, for every control of a form: its monitor's scale changed.
void ApplyScaleToChildren(HWND form);

} // namespace toolkit::detail
