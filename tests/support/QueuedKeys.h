#pragma once

#include <string_view>

class QWidget;

namespace testsupport {

// Queues a key press and a key release for every character of `keys` on the
// window of `widget`, all before any of them is handled, as the window system
// queues the keys of a fast typist or a keyboard-wedge reader: each goes to
// whatever has the focus when its turn comes. Anything posted while they are
// handled waits behind them. Characters are printable ASCII.
void QueueKeys(QWidget* widget, std::string_view keys);

} // namespace testsupport
