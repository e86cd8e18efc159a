#pragma once

#include <windows.h>

namespace toolkit::detail {

// Asks for the focus to move to the next tab stop as soon as the message being
// handled has been handled, before the next message: a quick typist's digits
// after the full stop land in the next field, as typed. The move goes forward
// whatever modifiers are held: they were needed to type the key that asked
// for it (Shift for the full stop on a French keyboard), not meant for a Tab.
void InjectTab();

// The message loop calls this after each message it has handled.
void PerformInjectedTab();

// Keyboard messages go to the control that has the focus when they are
// handled. Keys typed at once are queued for the control that had the focus
// then, before a Tab moved it: they are sent on to the focus now, as long as
// it lies in the same window.
void AimAtFocus(MSG& message);

} // namespace toolkit::detail
