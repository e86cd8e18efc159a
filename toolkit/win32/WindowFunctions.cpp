/*
 * Switches a form's topmost state through its window handle and passes a Tab press on to its
 * helper.
 */
#include "toolkit/WindowFunctions.h"

#include "InjectedTab.h"
#include "Win32Native.h"
#include "toolkit/Form.h"

namespace toolkit {

void SetTopmost(TForm& form, bool topmost) {
    // The flags make Win32 ignore the zero position and size.
    SetWindowPos(form.NativeSide().hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool DesktopAllowsTopmost() {
    return true;
}

void InjectTabKeyPress() {
    detail::InjectTab();
}

} // namespace toolkit
