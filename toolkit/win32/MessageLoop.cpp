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

// The characters a key press typed, handled before the next message: keys
// handed on after an injected Tab come from the loop's own queue, ahead of
// anything Windows holds, so their characters must not wait behind them.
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
    while (TakeMessage(message)) {
        Deliver([&message] { Handle(message); });
    }
}

} // namespace toolkit::detail
