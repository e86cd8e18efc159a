#include "TabNavigation.h"

#include "PageSwitch.h"

#include <commctrl.h>

namespace toolkit::detail {

namespace {

bool Held(int key) {
    return GetKeyState(key) < 0;
}

bool CanTakeTab(const TControl::Native& native) {
    return native.tabStop && IsWindowEnabled(native.hwnd) && IsWindowVisible(native.hwnd);
}

// Entering an edit field with the keyboard selects its whole text, so that
// typing replaces it; a click places the caret and selects nothing.
void EnterByKeyboard(HWND window) {
    SetFocus(window);
    wchar_t windowClass[16] = {};
    GetClassNameW(window, windowClass, static_cast<int>(std::size(windowClass)));
    if (lstrcmpiW(windowClass, WC_EDITW) == 0) {
        SendMessageW(window, EM_SETSEL, 0, -1);
    }
}

// From the control that has the focus, or from either end of the order where
// the focus is on no control of it.
void MoveFocus(const TControl::Native& form, bool backwards) {
    const std::vector<TControl::Native*>& order = form.tabOrder;
    const int count = static_cast<int>(order.size());
    if (count == 0) {
        return;
    }
    const HWND focus = GetFocus();
    int at = backwards ? count : -1;
    for (int i = 0; i < count; ++i) {
        if (order[static_cast<std::size_t>(i)]->hwnd == focus) {
            at = i;
        }
    }
    const int step = backwards ? count - 1 : 1;
    for (int tried = 1; tried <= count; ++tried) {
        const int next = (at + tried * step + count) % count;
        const TControl::Native& candidate = *order[static_cast<std::size_t>(next)];
        if (CanTakeTab(candidate)) {
            EnterByKeyboard(candidate.hwnd);
            return;
        }
    }
}

} // namespace

TControl::Native* FormNativeOf(HWND window) {
    return window != nullptr ? NativeOf(GetAncestor(window, GA_ROOT)) : nullptr;
}

bool NavigateByTab(HWND target) {
    const TControl::Native* form = FormNativeOf(target);
    if (form == nullptr || Held(VK_MENU)) {
        return false;
    }
    const bool backwards = Held(VK_SHIFT);
    if (Held(VK_CONTROL)) {
        SwitchPageAroundFocus(GetFocus(), backwards);
    } else {
        MoveFocus(*form, backwards);
    }
    return true;
}

void MoveToNextTabStop(HWND target) {
    if (const TControl::Native* form = FormNativeOf(target)) {
        MoveFocus(*form, false);
    }
}

void FocusFirstTabStop(const TControl::Native& form) {
    for (const TControl::Native* candidate : form.tabOrder) {
        if (CanTakeTab(*candidate)) {
            SetFocus(candidate->hwnd);
            return;
        }
    }
    SetFocus(form.hwnd);
}

} // namespace toolkit::detail
