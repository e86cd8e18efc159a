#include "Placement.h"

#include "Appearance.h"

namespace toolkit::detail {

namespace {

constexpr RECT PageMargins{4, 24, 4, 4};

} // namespace

RECT PageBounds(const RECT& pageControlBounds) {
    const int width = pageControlBounds.right - pageControlBounds.left;
    const int height = pageControlBounds.bottom - pageControlBounds.top;
    return {PageMargins.left, PageMargins.top, width - PageMargins.right,
            height - PageMargins.bottom};
}

void ApplyBounds(TControl::Native& native) {
    const UINT dpi = DpiOf(native.hwnd);
    const RECT& b = native.bounds;
    MoveWindow(native.hwnd, Scaled(b.left, dpi), Scaled(b.top, dpi), Scaled(b.right - b.left, dpi),
               Scaled(b.bottom - b.top, dpi), TRUE);
    for (TControl::Native* page : native.pages) {
        page->bounds = PageBounds(native.bounds);
        ApplyBounds(*page);
    }
}

void ApplyFont(TControl::Native& native) {
    const HFONT font = FontFor(EffectiveFont(native), DpiOf(native.hwnd));
    SendMessageW(native.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void ApplyScaleToChildren(HWND form) {
    EnumChildWindows(
        form,
        [](HWND child, LPARAM) -> BOOL {
            if (TControl::Native* native = NativeOf(child)) {
                ApplyBounds(*native);
                ApplyFont(*native);
            }
            return TRUE;
        },
        0);
}

} // namespace toolkit::detail
