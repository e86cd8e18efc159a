#include "MessageLoop.h"

#include "InjectedTab.h"
#include "TabNavigation.h"
#include "toolkit/Delivery.h"

namespace toolkit::detail {

namespace {

bool IsKeyDown(const MSG& message) {
    return message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
}

bool IsTab(const MSG& message) {
    return IsKeyDown(message) && message.wParam == VK_TAB;
}

// The characters a key press typed, handled before the next message, so that
// a Tab one of them injects moves the focus before the next key is handled.
// PeekMessage hands out WM_QUIT whatever its filter: the key may have closed
// the main form, and the end of the loop is posted again for GetMessage.
void HandleTypedCharacters() {
    MSG typed;
    while (PeekMessageW(&typed, nullptr, WM_CHAR, WM_DEADCHAR, PM_REMOVE) ||
           PeekMessageW(&typed, nullptr, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE)) {
        if (typed.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(typed.wParam));
            return;
        }
        DispatchMessageW(&typed);
    }
}

// Key preview: the form's key handler first; it may swallow the key.
bool PreviewSwallows(const MSG& message) {
    TControl::Native* form = FormNativeOf(message.hwnd);
    return form != nullptr && form->previewKey && form->previewKey(message);
}

void Handle(MSG& message) {
    if (IsTab(message) && NavigateByTab(message.hwnd)) {
        return;
    }
    if (IsKeyDown(message) && (PreviewSwallows(message) || !IsWindow(message.hwnd))) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    if (IsKeyDown(message)) {
        HandleTypedCharacters();
    }
}

} // namespace

void RunMessageLoop() {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            return;
        }
        AimAtFocus(message);
        Deliver([&message] { Handle(message); });
        Deliver(PerformInjectedTab);
    }
}

} // namespace toolkit::detail
