#pragma once

// Fonts and colours as Win32 draws them, at a monitor's scale.
#include "Win32Native.h"
#include "toolkit/Color.h"

namespace toolkit::detail {

constexpr UINT LayoutDpi = 96;

// The monitor's pixels per inch for this window (96 where Windows cannot say).
UINT DpiOf(HWND window);
// A length of the layout (96 pixels per inch) at `dpi`.
int Scaled(int length, UINT dpi);

COLORREF ColorRefOf(TColor color);
// Shared, alive until the program ends: a few fonts and brushes serve every
// control.
HFONT FontFor(const TFont& font, UINT dpi);
HBRUSH BrushFor(COLORREF colour);

// The font a control draws with: its own, or the nearest parent's.
TFont EffectiveFont(const TControl::Native& native);
// The colour behind a control: its own, or the nearest parent's (the button
// face at the top).
COLORREF EffectiveBackground(const TControl::Native& native);
// The text colour and background for a WM_CTLCOLOR… answer.
HBRUSH PrepareColours(const TControl::Native& native, HDC dc);

} // namespace toolkit::detail
