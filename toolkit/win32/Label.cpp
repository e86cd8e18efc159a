#include "toolkit/Label.h"

#include "Appearance.h"
#include "Placement.h"
#include "Win32Native.h"
#include "Win32Text.h"

#include <commctrl.h>
#include <cwctype>

namespace toolkit {

namespace {

// Placed by the layout to the pixel: the text starts in the top-left corner,
// stays on one line, and an ampersand is just an ampersand.
std::unique_ptr<TControl::Native> NewLabelNative(TControl& parent) {
    return detail::NewChildNative(WC_STATICW, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0,
                                  parent.NativeSide());
}

// Each visible character gets the next slot of `pitch` pixels; blanks take
// none. Font widths no longer decide where a character falls. The text stays
// the window's own, for screen readers and for reading it back.
void PaintOnPitch(const TControl::Native& native, int pitch) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(native.hwnd, &paint);
    RECT client{};
    GetClientRect(native.hwnd, &client);
    FillRect(dc, &client, detail::BrushFor(detail::EffectiveBackground(native)));
    const UINT dpi = detail::DpiOf(native.hwnd);
    const TFont font = detail::EffectiveFont(native);
    SelectObject(dc, detail::FontFor(font, dpi));
    SetTextColor(dc, font.Color ? detail::ColorRefOf(*font.Color) : GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    int slot = 0;
    for (const wchar_t character : detail::WindowText(native.hwnd)) {
        if (std::iswspace(character)) {
            continue;
        }
        TextOutW(dc, detail::Scaled(slot * pitch, dpi), 0, &character, 1);
        ++slot;
    }
    EndPaint(native.hwnd, &paint);
}

} // namespace

TLabel::TLabel(std::string name, TControl& parent)
    : TControl(std::move(name), NewLabelNative(parent)) {
}

std::string TLabel::Caption() const {
    return detail::Narrow(detail::WindowText(NativeSide().hwnd));
}

void TLabel::SetCaption(const std::string& caption) {
    SetWindowTextW(NativeSide().hwnd, detail::Widen(caption).c_str());
}

void TLabel::SetGlyphPitch(int pixels) {
    Native& native = NativeSide();
    if (pixels <= 0) {
        native.message = nullptr;
    } else {
        native.message = [&native, pixels](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT) {
                return std::nullopt;
            }
            PaintOnPitch(native, pixels);
            return 0;
        };
    }
    detail::Repaint(native);
}

} // namespace toolkit
