#include "toolkit/Bevel.h"

#include "Win32Native.h"

#include <commctrl.h>

namespace toolkit {

// An etched frame is one dark line inside one light line; at two pixels wide
// that is exactly an etched line, so no special case is needed.
TBevel::TBevel(std::string name, TControl& parent)
    : TControl(std::move(name),
               detail::NewChildNative(WC_STATICW, SS_ETCHEDFRAME, 0, parent.NativeSide())) {
    HideFromScreenReaders(); // a line that only divides
}

} // namespace toolkit
