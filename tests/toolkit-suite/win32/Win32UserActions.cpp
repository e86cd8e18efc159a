// The user's actions on real Win32 controls, under Wine: characters as the
// field's WM_CHAR, pastes as a replaced selection, clicks as BM_CLICK, keys
// through the toolkit's own message loop, boxes answered from a timer that
// runs inside the box's modal loop.
#include "../UserActions.h"
#include "toolkit/win32/MessageLoop.h"
#include "toolkit/win32/Win32Native.h"
#include "toolkit/win32/Win32Text.h"

#include <string>
#include <windows.h>

namespace toolkitsuite {

using namespace toolkit;

namespace {

HWND WindowOf(const TControl& control) {
    return control.NativeSide().hwnd;
}

void HandlePendingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

struct BoxAnswers {
    int left = 0;
    HWND answered = nullptr;
    std::vector<SeenBox> seen;
};

BoxAnswers answers;

std::wstring ClassOf(HWND window) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

// The box's message: the text of its one static control that has any.
std::string MessageOf(HWND box) {
    std::string text;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM found) -> BOOL {
            auto& message = *reinterpret_cast<std::string*>(found);
            if (lstrcmpiW(ClassOf(child).c_str(), L"Static") == 0 &&
                GetWindowTextLengthW(child) > 0) {
                message = detail::Narrow(detail::WindowText(child));
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

void CALLBACK AnswerShownBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            if (IsWindowVisible(window) && ClassOf(window) == L"#32770") {
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (box == nullptr || box == answers.answered || answers.left == 0) {
        return;
    }
    answers.answered = box;
    --answers.left;
    answers.seen.push_back({detail::Narrow(detail::WindowText(box)), MessageOf(box)});
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

} // namespace

void ShowForm(TForm& form) {
    form.Show();
    HandlePendingMessages();
}

void Type(TEdit& edit, char32_t character) {
    SendMessageW(WindowOf(edit), WM_CHAR, static_cast<WPARAM>(character), 0);
}

void SelectAll(TEdit& edit) {
    SendMessageW(WindowOf(edit), EM_SETSEL, 0, -1);
}

void PasteOver(TEdit& edit, const std::string& text) {
    SelectAll(edit);
    SendMessageW(WindowOf(edit), EM_REPLACESEL, TRUE,
                 reinterpret_cast<LPARAM>(detail::Widen(text).c_str()));
}

void Click(TCheckBox& box) {
    SendMessageW(WindowOf(box), BM_CLICK, 0, 0);
}

// A press and a release of the mouse on the arrow, half way across it.
void ClickArrow(TUpDown& upDown, bool up) {
    RECT area{};
    GetClientRect(WindowOf(upDown), &area);
    const LPARAM at = MAKELPARAM(area.right / 2, up ? area.bottom / 4 : area.bottom * 3 / 4);
    SendMessageW(WindowOf(upDown), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(WindowOf(upDown), WM_LBUTTONUP, 0, at);
}

// Through the toolkit's own message loop, where the form's key preview sits,
// ended once the key and what it typed have been handled.
void PressKey(TEdit& edit, int key) {
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(WindowOf(edit), WM_KEYDOWN, static_cast<WPARAM>(key),
                 static_cast<LPARAM>(1 | (scan << 16)));
    PostQuitMessage(0);
    detail::RunMessageLoop();
}

std::vector<SeenBox> AnsweringBoxes(int expected, const std::function<void()>& action) {
    answers = BoxAnswers{expected, nullptr, {}};
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerShownBox);
    action();
    KillTimer(nullptr, timer);
    return answers.seen;
}

} // namespace toolkitsuite
