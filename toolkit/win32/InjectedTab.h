#pragma once

#include <windows.h>

namespace toolkit::detail {

// Sends one Tab key press through the system's keyboard input, marked as
// ours. It reaches the window after every key already typed, so until it
// arrives the message loop holds those keys back (TakeMessage) and hands them
// on afterwards, to whatever has the focus by then: a quick typist's digits
// after the full stop land in the next field, as typed.
void InjectTab();

// The message loop's GetMessage: the next message to handle, keys held back
// while a marked Tab is on its way and then handed on, the marked Tab itself
// handled here. False once the loop is to end.
bool TakeMessage(MSG& message);

} // namespace toolkit::detail
