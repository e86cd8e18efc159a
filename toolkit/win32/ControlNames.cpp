#include "ControlNames.h"

#include "Win32Text.h"

namespace toolkit::detail {

void SetControlName(HWND window, const std::string& name) {
    const ATOM atom = GlobalAddAtomW(Widen(name).c_str());
    if (atom != 0) {
        SetPropW(window, NameProperty, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(atom)));
    }
}

void ForgetControlName(HWND window) {
    const auto atom =
        static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(RemovePropW(window, NameProperty)));
    if (atom != 0) {
        GlobalDeleteAtom(atom);
    }
}

} // namespace toolkit::detail
