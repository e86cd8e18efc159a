#pragma once

namespace toolkit::detail {

// Runs until the main form closes (WM_QUIT). On the way: Tab and Ctrl+Tab move
// the focus and switch pages, a form with key preview sees every other key
// before its control does, and keys typed behind an injected Tab wait for it.
void RunMessageLoop();

} // namespace toolkit::detail
