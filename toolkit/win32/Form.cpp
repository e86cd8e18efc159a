#include "toolkit/Form.h"

#include "Appearance.h"
#include "Placement.h"
#include "ResourceName.h"
#include "TabNavigation.h"
#include "Win32Native.h"
#include "Win32Text.h"

#include <algorithm>

namespace toolkit {

namespace {

// Single fixed border: a title bar with the system menu (close) and minimize,
// no maximize, no sizing frame.
constexpr DWORD FormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

std::unique_ptr<TControl::Native> NewFormNative() {
    detail::RegisterWindowClasses();
    auto native = std::make_unique<TControl::Native>();
    native->panel = true;
    native->hwnd =
        CreateWindowExW(0, detail::FormClass, L"", FormStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (native->hwnd != nullptr) {
        detail::AttachNative(*native);
    }
    return native;
}

// The client area is the layout's; the frame is whatever this monitor's
// scale makes it.
SIZE OuterSize(const TControl::Native& form) {
    const UINT dpi = detail::DpiOf(form.hwnd);
    RECT outer{0, 0, detail::Scaled(form.bounds.right, dpi),
               detail::Scaled(form.bounds.bottom, dpi)};
    AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongPtrW(form.hwnd, GWL_STYLE)),
                             FALSE, 0, dpi);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// Until the form is first shown its size waits, and is set with its place:
// under Wine every change of a top-level window's size costs dozens of calls
// to the window server.
void ApplyClientSize(const TControl::Native& form) {
    if (!form.placed) {
        return;
    }
    const SIZE outer = OuterSize(form);
    SetWindowPos(form.hwnd, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The form about to be shown: sized if it was not yet (shown without being
// placed first), and its controls placed.
void PrepareShowing(TControl::Native& form) {
    if (!form.placed) {
        form.placed = true;
        ApplyClientSize(form);
    }
    detail::PlaceWaitingControls();
}

void SizeWithFirstShow(TControl::Native& form, WINDOWPOS& move) {
    if (!form.placed) {
        form.placed = true;
        const SIZE outer = OuterSize(form);
        move.cx = outer.cx;
        move.cy = outer.cy;
        move.flags &= ~SWP_NOSIZE;
    }
}

bool Within(const TControl::Native& form, HWND window) {
    return window != nullptr && (window == form.hwnd || IsChild(form.hwnd, window));
}

// Activation gives the focus back to the control that had it (Windows would
// leave it on the window itself), or, the first time, to the first tab stop.
void RestoreFocus(TControl::Native& form) {
    if (Within(form, form.lastFocus) && form.lastFocus != form.hwnd &&
        IsWindowVisible(form.lastFocus)) {
        SetFocus(form.lastFocus);
    } else {
        detail::FocusFirstTabStop(form);
    }
}

void MoveToNewScale(const TControl::Native& form, const RECT& suggested) {
    SetWindowPos(form.hwnd, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyClientSize(form);
    detail::ApplyScaleToChildren(form.hwnd);
    RedrawWindow(form.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

std::optional<LRESULT> FormMessage(TControl::Native& form, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // Closed, not destroyed: the form and its controls live on until the
        // program ends them.
        ShowWindow(form.hwnd, SW_HIDE);
        if (form.quitOnClose) {
            PostQuitMessage(0);
        }
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            form.lastFocus = Within(form, GetFocus()) ? GetFocus() : form.lastFocus;
            return std::nullopt;
        }
        if (HIWORD(wParam) == 0) {
            RestoreFocus(form);
            return 0;
        }
        return std::nullopt;
    case WM_SETFOCUS:
        RestoreFocus(form);
        return 0;
    case WM_SHOWWINDOW:
        if (wParam != FALSE) {
            PrepareShowing(form);
        }
        return std::nullopt;
    case WM_WINDOWPOSCHANGING:
        // Shown without WM_SHOWWINDOW: the size goes with this move.
        if (auto& move = *reinterpret_cast<WINDOWPOS*>(lParam);
            (move.flags & SWP_SHOWWINDOW) != 0) {
            SizeWithFirstShow(form, move);
            detail::PlaceWaitingControls();
        }
        return std::nullopt;
    case WM_DPICHANGED:
        MoveToNewScale(form, *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        return std::nullopt;
    }
}

TShiftState HeldModifiers() {
    return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
}

HICON LoadIconSized(const std::wstring& resource, int systemMetric, UINT dpi) {
    const int size = GetSystemMetricsForDpi(systemMetric, dpi);
    HINSTANCE program = GetModuleHandleW(nullptr);
    auto icon = static_cast<HICON>(
        LoadImageW(program, resource.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (icon == nullptr) {
        // The program's own icon, the one Explorer shows.
        icon = static_cast<HICON>(
            LoadImageW(program, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    }
    return icon;
}

} // namespace

// Every key-down the message loop takes for the form is reported before the
// control it is aimed at sees it; the loop keeps Tab and Ctrl+Tab.
// Virtual-key codes are the codes the handlers know already.
class TForm::KeyWatch {
public:
    explicit KeyWatch(TForm& form) : form_(form) {
        form_.NativeSide().previewKey = [this](const MSG& message) {
            return form_.KeyBeforeControl(static_cast<int>(message.wParam), HeldModifiers());
        };
    }
    ~KeyWatch() { form_.NativeSide().previewKey = nullptr; }
    KeyWatch(const KeyWatch&) = delete;
    KeyWatch& operator=(const KeyWatch&) = delete;

private:
    TForm& form_;
};

TForm::TForm(std::string name)
    : TControl(std::move(name), NewFormNative()), keyWatch_(std::make_unique<KeyWatch>(*this)) {
    Native& native = NativeSide();
    native.message = [&native](UINT message, WPARAM wParam, LPARAM lParam) {
        return FormMessage(native, message, wParam, lParam);
    };
}

TForm::~TForm() {
    keyWatch_.reset();
    // The windows go before the controls, and nothing they report on the way
    // reaches a control that is already half gone.
    Native& native = NativeSide();
    EnumChildWindows(
        native.hwnd,
        [](HWND child, LPARAM) -> BOOL {
            if (Native* control = detail::NativeOf(child)) {
                control->control = nullptr;
            }
            return TRUE;
        },
        0);
    native.control = nullptr;
    if (native.tooltip != nullptr) {
        DestroyWindow(native.tooltip);
    }
    DestroyWindow(native.hwnd);
}

std::string TForm::Caption() const {
    return detail::Narrow(detail::WindowText(NativeSide().hwnd));
}

void TForm::SetCaption(const std::string& caption) {
    SetWindowTextW(NativeSide().hwnd, detail::Widen(caption).c_str());
}

void TForm::SetClientSize(int width, int height) {
    NativeSide().bounds = {0, 0, width, height};
    ApplyClientSize(NativeSide());
}

int TForm::ClientWidth() const {
    return NativeSide().bounds.right;
}

int TForm::ClientHeight() const {
    return NativeSide().bounds.bottom;
}

void TForm::SetOuterHeight(int height) {
    NativeSide().bounds.bottom = std::max(height - FrameHeight, 0);
    ApplyClientSize(NativeSide());
}

void TForm::SetFixedSingleBorder() {
    const HWND window = NativeSide().hwnd;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD fixed = (style & ~(WS_THICKFRAME | WS_MAXIMIZEBOX)) | FormStyle;
    if (fixed == style) {
        return; // as it was made
    }
    SetWindowLongPtrW(window, GWL_STYLE, fixed);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ApplyClientSize(NativeSide());
}

void TForm::SetIcon(const std::string& resourcePath) {
    const HWND window = NativeSide().hwnd;
    const UINT dpi = detail::DpiOf(window);
    const std::wstring resource = detail::ResourceName(resourcePath);
    SendMessageW(window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(LoadIconSized(resource, SM_CXICON, dpi)));
    SendMessageW(window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(LoadIconSized(resource, SM_CXSMICON, dpi)));
}

void TForm::SetTabOrder(const std::vector<TControl*>& order) {
    std::vector<Native*>& tabOrder = NativeSide().tabOrder;
    tabOrder.clear();
    for (TControl* control : order) {
        tabOrder.push_back(&control->NativeSide());
    }
}

bool TForm::ShownNatively() const {
    return IsWindowVisible(NativeSide().hwnd) != FALSE;
}

void TForm::ShowNatively() {
    const HWND window = NativeSide().hwnd;
    PrepareShowing(NativeSide());
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    UpdateWindow(window);
}

void TForm::CentreOnScreen() {
    Native& native = NativeSide();
    const HWND window = native.hwnd;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        return;
    }
    // A form not yet shown gets its size here, with its place, in one move.
    SIZE outer = OuterSize(native);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (native.placed) {
        RECT shown{};
        GetWindowRect(window, &shown);
        outer = {shown.right - shown.left, shown.bottom - shown.top};
        flags |= SWP_NOSIZE;
    }
    native.placed = true;
    const RECT& work = monitor.rcWork;
    const int left = work.left + ((work.right - work.left) - outer.cx) / 2;
    const int top = work.top + ((work.bottom - work.top) - outer.cy) / 2;
    SetWindowPos(window, nullptr, std::max<int>(left, work.left), std::max<int>(top, work.top),
                 outer.cx, outer.cy, flags);
}

void TForm::Close() {
    SendMessageW(NativeSide().hwnd, WM_CLOSE, 0, 0);
}

} // namespace toolkit
