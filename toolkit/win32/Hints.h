#pragma once

#include "Win32Native.h"

#include <commctrl.h>

namespace toolkit::detail {

// The control's hint as it reads now: a source that changed is asked again.
std::string CurrentHint(TControl::Native& native);
// Shows the control's hint as a tooltip while the mouse rests on it, and
// offers it to screen readers as the control's description; text asked only
// when one of them needs it.
void OfferHint(TControl::Native& native);
void WithdrawHint(TControl::Native& native);
// The mouse moved over one of our windows (`move` as the message loop would
// have it): the form's tooltip is made now if hints wait for it.
void MouseMovedOver(const TControl::Native& native, const MSG& move);
// The tooltip asks for the text it is about to show.
void AnswerTooltip(TControl::Native& native, NMTTDISPINFOW& request);

} // namespace toolkit::detail
