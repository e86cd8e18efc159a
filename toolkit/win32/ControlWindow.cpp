// The window procedure every control's window goes through (as a subclass of
// its own class's procedure): the notifications a window sends its parent are
// handed back to the control that sent them, so that each control handles its
// own wherever it sits (on the form, in a group box, on a page).
#include "Accessibility.h"
#include "Appearance.h"
#include "ControlNames.h"
#include "Hints.h"
#include "Placement.h"
#include "Win32Native.h"
#include "toolkit/Delivery.h"

#include <commctrl.h>
#include <string_view>
#include <unordered_map>
#include <windowsx.h>

namespace toolkit::detail {

namespace {

TControl::Native* LiveNativeOf(HWND window) {
    TControl::Native* native = NativeOf(window);
    return native != nullptr && native->control != nullptr ? native : nullptr;
}

// A tooltip names the tool it asks about, not itself.
HWND NotificationSender(const NMHDR& header) {
    if (header.code == TTN_GETDISPINFOW) {
        const auto& request = reinterpret_cast<const NMTTDISPINFOW&>(header);
        if ((request.uFlags & TTF_IDISHWND) != 0) {
            return reinterpret_cast<HWND>(header.idFrom);
        }
    }
    return header.hwndFrom;
}

std::optional<LRESULT> ReflectNotify(NMHDR& header) {
    TControl::Native* sender = LiveNativeOf(NotificationSender(header));
    if (sender == nullptr) {
        return std::nullopt;
    }
    if (header.code == TTN_GETDISPINFOW) {
        AnswerTooltip(*sender, reinterpret_cast<NMTTDISPINFOW&>(header));
        return 0;
    }
    return sender->notify ? sender->notify(header) : std::nullopt;
}

// A field that can be typed into is white unless the layout colours it.
HBRUSH ColoursFor(const TControl::Native& native, UINT message, HDC dc) {
    if (message == WM_CTLCOLOREDIT && !native.background) {
        PrepareColours(native, dc);
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }
    return PrepareColours(native, dc);
}

std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (TControl::Native* sender = LiveNativeOf(reinterpret_cast<HWND>(lParam));
            sender != nullptr && sender->command) {
            sender->command(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_NOTIFY:
        return ReflectNotify(*reinterpret_cast<NMHDR*>(lParam));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (const TControl::Native* sender = LiveNativeOf(reinterpret_cast<HWND>(lParam))) {
            return reinterpret_cast<LRESULT>(
                ColoursFor(*sender, message, reinterpret_cast<HDC>(wParam)));
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<LRESULT> PaintPanel(TControl::Native& native, UINT message, WPARAM wParam) {
    if (message == WM_ERASEBKGND) {
        RECT client{};
        GetClientRect(native.hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, BrushFor(EffectiveBackground(native)));
        return 1;
    }
    if (message == WM_PAINT && native.paint) {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(native.hwnd, &paint);
        RECT client{};
        GetClientRect(native.hwnd, &client);
        native.paint(dc, client);
        EndPaint(native.hwnd, &paint);
        return 0;
    }
    return std::nullopt;
}

std::optional<LRESULT> Handle(TControl::Native& native, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    if (message == WM_MOUSEMOVE) {
        const DWORD at = GetMessagePos();
        const MSG move{native.hwnd,
                       message,
                       wParam,
                       lParam,
                       static_cast<DWORD>(GetMessageTime()),
                       POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)}};
        MouseMovedOver(native, move);
    }
    if (std::optional<LRESULT> reflected = Reflect(message, wParam, lParam)) {
        return reflected;
    }
    if (native.message && native.control != nullptr) {
        if (std::optional<LRESULT> handled = native.message(message, wParam, lParam)) {
            return handled;
        }
    }
    return native.panel ? PaintPanel(native, message, wParam) : std::nullopt;
}

void Detach(TControl::Native& native);

// Our windows' controls, kept in the program's own memory: a window
// property, or comctl32's subclasses (properties too), costs a call to the
// window server for every message under Wine, which made the start half as
// slow again. One thread makes and destroys them all.
std::unordered_map<HWND, TControl::Native*>& Natives() {
    static std::unordered_map<HWND, TControl::Native*> natives;
    return natives;
}

LRESULT CALLBACK ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TControl::Native* found = NativeOf(window);
    if (found == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    TControl::Native& native = *found;
    if (message == WM_NCDESTROY) {
        const WNDPROC classProcedure = native.classProcedure;
        Detach(native);
        return CallWindowProcW(classProcedure, window, message, wParam, lParam);
    }
    std::optional<LRESULT> handled;
    // Nothing may unwind through Windows' own code.
    Deliver([&] {
        if (message == WM_GETOBJECT) {
            // A client asks: it finds every annotation in place before
            // Windows builds its accessible object.
            StartAccessibility();
        }
        handled = Handle(native, message, wParam, lParam);
    });
    return handled ? *handled
                   : CallWindowProcW(native.classProcedure, window, message, wParam, lParam);
}

void Detach(TControl::Native& native) {
    Natives().erase(native.hwnd);
    ForgetWaiting(native);
    ForgetControlName(native.hwnd);
    ForgetAccessibility(native.hwnd);
    native.hwnd = nullptr;
}

} // namespace

TControl::Native* NativeOf(HWND window) {
    const auto found = Natives().find(window);
    return found != Natives().end() ? found->second : nullptr;
}

LRESULT CallClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TControl::Native* native = NativeOf(window);
    return native != nullptr
               ? CallWindowProcW(native->classProcedure, window, message, wParam, lParam)
               : DefWindowProcW(window, message, wParam, lParam);
}

void AttachNative(TControl::Native& native) {
    Natives()[native.hwnd] = &native;
    native.classProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(native.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProcedure)));
}

std::unique_ptr<TControl::Native> NewChildNative(const wchar_t* windowClass, DWORD style,
                                                 DWORD exStyle, TControl::Native& parent) {
    auto native = std::make_unique<TControl::Native>();
    native->parent = &parent;
    native->panel = std::wstring_view(windowClass) == PanelClass;
    native->hwnd =
        CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                        0, 0, 0, 0, parent.hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (native->hwnd == nullptr) {
        return native; // every call on a missing window does nothing
    }
    AttachNative(*native);
    parent.hasChildren = true;
    // Controls created later lie above earlier ones, as in the layout.
    PlaceWhenShown(*native);
    ApplyFont(*native);
    return native;
}

} // namespace toolkit::detail
