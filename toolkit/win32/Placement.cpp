#include "Placement.h"

#include "Appearance.h"

#include <algorithm>
#include <vector>

namespace toolkit::detail {

namespace {

constexpr RECT PageMargins{4, 24, 4, 4};

// In the order they were made. One thread makes and destroys them all.
std::vector<TControl::Native*>& Waiting() {
    static std::vector<TControl::Native*> waiting;
    return waiting;
}

const TControl::Native& FormOf(const TControl::Native& native) {
    const TControl::Native* at = &native;
    while (at->parent != nullptr) {
        at = at->parent;
    }
    return *at;
}

// Raised and moved in one call.
void Place(TControl::Native& native) {
    const UINT dpi = DpiOf(native.hwnd);
    const RECT& b = native.bounds;
    SetWindowPos(native.hwnd, HWND_TOP, Scaled(b.left, dpi), Scaled(b.top, dpi),
                 Scaled(b.right - b.left, dpi), Scaled(b.bottom - b.top, dpi), SWP_NOACTIVATE);
    native.placed = true;
}

} // namespace

RECT PageBounds(const RECT& pageControlBounds) {
    const int width = pageControlBounds.right - pageControlBounds.left;
    const int height = pageControlBounds.bottom - pageControlBounds.top;
    return {PageMargins.left, PageMargins.top, width - PageMargins.right,
            height - PageMargins.bottom};
}

void ApplyBounds(TControl::Native& native) {
    if (native.placed) {
        const UINT dpi = DpiOf(native.hwnd);
        const RECT& b = native.bounds;
        MoveWindow(native.hwnd, Scaled(b.left, dpi), Scaled(b.top, dpi),
                   Scaled(b.right - b.left, dpi), Scaled(b.bottom - b.top, dpi), TRUE);
    }
    for (TControl::Native* page : native.pages) {
        page->bounds = PageBounds(native.bounds);
        ApplyBounds(*page);
    }
}

void PlaceWhenShown(TControl::Native& native) {
    if (FormOf(native).placed) {
        Place(native);
    } else {
        Waiting().push_back(&native);
    }
}

void PlaceWaitingControls() {
    // Each form's controls go with the first of them shown: placed early,
    // as they were before waiting, in the same order.
    std::vector<TControl::Native*> waiting;
    waiting.swap(Waiting());
    for (TControl::Native* native : waiting) {
        Place(*native);
    }
}

void ForgetWaiting(const TControl::Native& native) {
    if (!native.placed) {
        std::erase(Waiting(), &native);
    }
}

void Repaint(const TControl::Native& native) {
    if (native.placed) {
        InvalidateRect(native.hwnd, nullptr, TRUE);
    }
}

void ApplyFont(TControl::Native& native) {
    const HFONT font = FontFor(EffectiveFont(native), DpiOf(native.hwnd));
    SendMessageW(native.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font),
                 native.placed ? TRUE : FALSE);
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
