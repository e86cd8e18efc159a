#pragma once

namespace toolkit::detail {

// Runs until the main form closes (WM_QUIT). On the way: Tab and Ctrl+Tab move
// the focus and switch pages, a form with key preview sees every other key
// before its control does, and a Tab injected while a key is handled
// moves the focus before the next key.
void RunMessageLoop();

} // namespace toolkit::detail
