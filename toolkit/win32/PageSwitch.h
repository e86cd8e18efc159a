#pragma once

#include <windows.h>

namespace toolkit::detail {

// Ctrl+Tab (backwards with Shift) while the focus is in a page control: the
// next page is shown. False where the focus is in none.
bool SwitchPageAroundFocus(HWND focus, bool backwards);

} // namespace toolkit::detail
