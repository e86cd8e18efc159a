// The modal box as a dialog of our own, not the system's MessageBox: its
// buttons carry the captions the program gives them (the system's follow the
// system's language), and the answers to Escape and to the close command are
// ours to give (Wine answers both of an OK-only box with Cancel).
#include "toolkit/MessageBox.h"

#include "Appearance.h"
#include "ControlNames.h"
#include "Win32Native.h"
#include "Win32Text.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"

#include <algorithm>
#include <commctrl.h>

namespace toolkit {

namespace {

constexpr int FirstButtonId = 100;
// The classic box's measures, at 96 pixels per inch.
constexpr int Margin = 12;
constexpr int IconGap = 12;
constexpr int LongestLine = 360;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonGap = 6;

struct BoxRequest {
    const std::string& caption;
    const std::string& text;
    TMsgIcon icon;
    const std::vector<TMsgButton>& buttons;
    std::size_t defaultButton;
    std::size_t cancelButton;
    TModalResult result = TModalResult::Cancel;
};

const wchar_t* SystemIconOf(TMsgIcon icon) {
    switch (icon) {
    case TMsgIcon::Error:
        return IDI_ERROR;
    case TMsgIcon::Warning:
        return IDI_WARNING;
    case TMsgIcon::Information:
        return IDI_INFORMATION;
    case TMsgIcon::Question:
        return IDI_QUESTION;
    case TMsgIcon::None:
        break;
    }
    return nullptr;
}

UINT SoundOf(TMsgIcon icon) {
    switch (icon) {
    case TMsgIcon::Error:
        return MB_ICONERROR;
    case TMsgIcon::Warning:
        return MB_ICONWARNING;
    case TMsgIcon::Information:
        return MB_ICONINFORMATION;
    case TMsgIcon::Question:
        return MB_ICONQUESTION;
    case TMsgIcon::None:
        break;
    }
    return MB_OK;
}

HWND AddChild(HWND box, const wchar_t* windowClass, const std::wstring& text, DWORD style, int id,
              HFONT font) {
    HWND child = CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0,
                                 0, 0, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

SIZE TextSize(HWND box, const std::wstring& text, HFONT font, int longestLine) {
    HDC dc = GetDC(box);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT area{0, 0, longestLine, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(box, dc);
    return {area.right, area.bottom};
}

void CentreOnScreen(HWND box) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT outer{};
    GetWindowRect(box, &outer);
    const RECT& work = monitor.rcWork;
    const int left = work.left + ((work.right - work.left) - (outer.right - outer.left)) / 2;
    const int top = work.top + ((work.bottom - work.top) - (outer.bottom - outer.top)) / 2;
    SetWindowPos(box, nullptr, std::max<int>(left, work.left), std::max<int>(top, work.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Icon and message side by side, the buttons centred below them.
void BuildBox(HWND box, const BoxRequest& request) {
    const UINT dpi = detail::DpiOf(box);
    const auto px = [dpi](int length) { return detail::Scaled(length, dpi); };
    const HFONT font = detail::FontFor(TFont{}, dpi);
    SetWindowTextW(box, detail::Widen(request.caption).c_str());
    detail::SetControlName(box, "MessageBox");

    int textLeft = px(Margin);
    int rowHeight = 0;
    if (const wchar_t* systemIcon = SystemIconOf(request.icon)) {
        const int iconSize = GetSystemMetricsForDpi(SM_CXICON, dpi);
        HWND icon = AddChild(box, WC_STATICW, L"", SS_ICON, -1, font);
        detail::SetControlName(icon, "Icon");
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, systemIcon)),
                     0);
        MoveWindow(icon, px(Margin), px(Margin), iconSize, iconSize, FALSE);
        textLeft += iconSize + px(IconGap);
        rowHeight = iconSize;
    }
    const std::wstring text = detail::Widen(request.text);
    const SIZE textSize = TextSize(box, text, font, px(LongestLine));
    HWND message = AddChild(box, WC_STATICW, text, SS_LEFT | SS_NOPREFIX, -1, font);
    detail::SetControlName(message, "Message");
    const int textTop = px(Margin) + std::max(0, (rowHeight - static_cast<int>(textSize.cy)) / 2);
    MoveWindow(message, textLeft, textTop, textSize.cx, textSize.cy, FALSE);
    rowHeight = std::max(rowHeight, static_cast<int>(textSize.cy));

    const int count = static_cast<int>(request.buttons.size());
    const int buttonsWidth = count * px(ButtonWidth) + std::max(0, count - 1) * px(ButtonGap);
    const int clientWidth =
        std::max(textLeft + static_cast<int>(textSize.cx), buttonsWidth + px(Margin)) + px(Margin);
    const int buttonsTop = px(Margin) + rowHeight + px(Margin);
    int buttonLeft = (clientWidth - buttonsWidth) / 2;
    for (int i = 0; i < count; ++i) {
        const bool isDefault = static_cast<std::size_t>(i) == request.defaultButton;
        HWND button = AddChild(
            box, WC_BUTTONW, detail::Widen(request.buttons[static_cast<std::size_t>(i)].Caption),
            WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), FirstButtonId + i, font);
        MoveWindow(button, buttonLeft, buttonsTop, px(ButtonWidth), px(ButtonHeight), FALSE);
        buttonLeft += px(ButtonWidth) + px(ButtonGap);
        if (isDefault) {
            // Enter chooses it, and Space too, having the focus.
            SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(FirstButtonId + i), 0);
            SetFocus(button);
        }
    }
    RECT outer{0, 0, clientWidth, buttonsTop + px(ButtonHeight) + px(Margin)};
    AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongPtrW(box, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(box, GWL_EXSTYLE)), dpi);
    SetWindowPos(box, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CentreOnScreen(box);
}

TModalResult ResultOfCommand(const BoxRequest& request, int id) {
    const std::size_t count = request.buttons.size();
    if (id >= FirstButtonId && static_cast<std::size_t>(id - FirstButtonId) < count) {
        return request.buttons[static_cast<std::size_t>(id - FirstButtonId)].Result;
    }
    // Escape comes as IDCANCEL, Enter without a focused button as IDOK.
    const std::size_t chosen = id == IDCANCEL ? request.cancelButton : request.defaultButton;
    return chosen < count ? request.buttons[chosen].Result : TModalResult::Cancel;
}

INT_PTR CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* request = reinterpret_cast<BoxRequest*>(GetWindowLongPtrW(box, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(box, DWLP_USER, lParam);
        BuildBox(box, *reinterpret_cast<BoxRequest*>(lParam));
        return FALSE; // the focus is set
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && request != nullptr) {
            request->result = ResultOfCommand(*request, LOWORD(wParam));
            EndDialog(box, 0);
        }
        return TRUE;
    case WM_CLOSE:
        // The close command (title-bar button, system menu, Alt+F4) is Cancel,
        // whatever the buttons are.
        if (request != nullptr) {
            request->result = TModalResult::Cancel;
        }
        EndDialog(box, 0);
        return TRUE;
    case WM_NCDESTROY:
        detail::ForgetControlName(box);
        EnumChildWindows(
            box,
            [](HWND child, LPARAM) -> BOOL {
                detail::ForgetControlName(child);
                return TRUE;
            },
            0);
        return FALSE;
    default:
        return FALSE;
    }
}

// An empty dialog template: the box lays out its own controls once it knows
// the monitor's scale.
struct EmptyTemplate {
    DLGTEMPLATE dialog;
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

// The window the box belongs to, so that it stays in front of it and the
// window waits for the answer: the active one of this program, or its main
// form while another program is in front (a key sent to a field from outside).
HWND OwnerWindow() {
    if (const HWND active = GetActiveWindow()) {
        return GetAncestor(active, GA_ROOT);
    }
    const TApplication* application = TApplication::Instance();
    const TForm* mainForm = application != nullptr ? application->MainForm() : nullptr;
    return mainForm != nullptr ? mainForm->NativeSide().hwnd : nullptr;
}

} // namespace

TModalResult ShowMessageBox(const std::string& caption, const std::string& text, TMsgIcon icon,
                            const std::vector<TMsgButton>& buttons, std::size_t defaultButton,
                            std::size_t cancelButton) {
    BoxRequest request{caption, text, icon, buttons, defaultButton, cancelButton};
    alignas(DWORD) EmptyTemplate empty{};
    empty.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    const HWND focus = GetFocus();
    MessageBeep(SoundOf(icon));
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.dialog, OwnerWindow(), BoxProcedure,
                            reinterpret_cast<LPARAM>(&request));
    // Windows leaves the focus on the window the box belonged to: the field
    // that had it gets it back.
    if (focus != nullptr && IsWindow(focus)) {
        SetFocus(focus);
    }
    return request.result;
}

} // namespace toolkit
