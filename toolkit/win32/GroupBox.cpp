#include "toolkit/GroupBox.h"

#include "Appearance.h"
#include "Placement.h"
#include "Win32Native.h"
#include "Win32Text.h"

#include <commctrl.h>

namespace toolkit {

namespace {

std::unique_ptr<TControl::Native> NewGroupBoxNative(TControl& parent) {
    return detail::NewChildNative(WC_BUTTONW, BS_GROUPBOX | WS_CLIPCHILDREN, 0,
                                  parent.NativeSide());
}

// A group box lets the mouse through to what lies behind, so its hint would
// never show: here it answers for its own area. Its background is the one it
// inherits, repainted whole when a shorter caption leaves part of the old one.
std::optional<LRESULT> GroupBoxMessage(const TControl::Native& native, UINT message,
                                       WPARAM wParam) {
    if (message == WM_NCHITTEST) {
        return HTCLIENT;
    }
    if (message == WM_ERASEBKGND) {
        RECT client{};
        GetClientRect(native.hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client,
                 detail::BrushFor(detail::EffectiveBackground(native)));
        return 1;
    }
    return std::nullopt;
}

} // namespace

TGroupBox::TGroupBox(std::string name, TControl& parent)
    : TControl(std::move(name), NewGroupBoxNative(parent)) {
    const Native& native = NativeSide();
    NativeSide().message = [&native](UINT message, WPARAM wParam, LPARAM) {
        return GroupBoxMessage(native, message, wParam);
    };
}

std::string TGroupBox::Caption() const {
    return detail::Narrow(detail::WindowText(NativeSide().hwnd));
}

void TGroupBox::SetCaption(const std::string& caption) {
    SetWindowTextW(NativeSide().hwnd, detail::Widen(caption).c_str());
    detail::Repaint(NativeSide());
}

} // namespace toolkit
