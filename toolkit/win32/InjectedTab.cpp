#include "InjectedTab.h"

#include "TabNavigation.h"

namespace toolkit::detail {

namespace {

bool tabInjected = false;

bool IsKeyboard(const MSG& message) {
    return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
}

} // namespace

void InjectTab() {
    tabInjected = true;
}

void PerformInjectedTab() {
    if (!tabInjected) {
        return;
    }
    tabInjected = false;
    MoveToNextTabStop(GetFocus());
}

void AimAtFocus(MSG& message) {
    if (!IsKeyboard(message) || message.hwnd == nullptr) {
        return;
    }
    const HWND focus = GetFocus();
    if (focus != nullptr && focus != message.hwnd &&
        GetAncestor(focus, GA_ROOT) == GetAncestor(message.hwnd, GA_ROOT)) {
        message.hwnd = focus;
    }
}

} // namespace toolkit::detail
