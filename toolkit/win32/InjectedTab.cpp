#include "InjectedTab.h"

#include "TabNavigation.h"

#include <deque>

namespace toolkit::detail {

namespace {

// Tells our Tab from the user's (dwExtraInfo of the input, read back with
// GetMessageExtraInfo).
constexpr ULONG_PTR TabMarker = 0x54574E4F; // "TWNO"
// A marked Tab that has not come by then was lost on the way (another window
// took the keyboard): the focus moves without it and the keys go on.
constexpr UINT LongestWait = 500; // milliseconds

struct Holdback {
    int awaited = 0; // marked Tabs sent and not yet arrived
    int late = 0;    // marked Tabs given up on, dropped when they still come
    UINT_PTR timer = 0;
    std::deque<MSG> held;
};

Holdback holdback;

bool IsKeyboard(const MSG& message) {
    return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
}

void StopWaiting() {
    if (holdback.timer != 0) {
        KillTimer(nullptr, holdback.timer);
        holdback.timer = 0;
    }
}

void TakeMarkedTab(const MSG& message) {
    if (message.message != WM_KEYDOWN) {
        return; // its release
    }
    if (holdback.late > 0) {
        --holdback.late;
        return;
    }
    if (holdback.awaited > 0 && --holdback.awaited == 0) {
        StopWaiting();
    }
    NavigateByTab(GetFocus());
}

void GiveUpWaiting() {
    StopWaiting();
    for (; holdback.awaited > 0; --holdback.awaited) {
        ++holdback.late;
        NavigateByTab(GetFocus());
    }
}

INPUT TabInput(DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = VK_TAB;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(VK_TAB, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    input.ki.dwExtraInfo = TabMarker;
    return input;
}

// The keys a window in front receives; ours is not in front when someone
// else (a test driver sending characters) typed the full stop.
bool KeyboardComesHere() {
    const HWND focus = GetFocus();
    return focus != nullptr && GetForegroundWindow() == GetAncestor(focus, GA_ROOT);
}

} // namespace

void InjectTab() {
    INPUT presses[] = {TabInput(0), TabInput(KEYEVENTF_KEYUP)};
    if (!KeyboardComesHere() || SendInput(static_cast<UINT>(std::size(presses)), presses,
                                          sizeof(INPUT)) != std::size(presses)) {
        // Nothing queued behind it then: the focus moves at once.
        NavigateByTab(GetFocus());
        return;
    }
    ++holdback.awaited;
    if (holdback.timer == 0) {
        holdback.timer = SetTimer(nullptr, 0, LongestWait, nullptr);
    }
}

bool TakeMessage(MSG& message) {
    for (;;) {
        if (holdback.awaited == 0 && !holdback.held.empty()) {
            message = holdback.held.front();
            holdback.held.pop_front();
            if (const HWND focus = GetFocus()) {
                message.hwnd = focus;
            }
            return true;
        }
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            return false;
        }
        if (IsKeyboard(message) && GetMessageExtraInfo() == static_cast<LPARAM>(TabMarker)) {
            TakeMarkedTab(message);
        } else if (message.message == WM_TIMER && message.hwnd == nullptr &&
                   message.wParam == holdback.timer && holdback.timer != 0) {
            GiveUpWaiting();
        } else if (holdback.awaited > 0 && IsKeyboard(message)) {
            holdback.held.push_back(message);
        } else {
            return true;
        }
    }
}

} // namespace toolkit::detail
