#include "toolkit/PageControl.h"

#include "PageSwitch.h"
#include "Placement.h"
#include "Win32Native.h"
#include "Win32Text.h"

#include <commctrl.h>

namespace toolkit {

namespace {

int SelectedPage(HWND tabs) {
    return static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
}

// Only the selected page is shown; the tab control draws the row and the frame.
void ShowSelectedPage(const TControl::Native& pageControl) {
    const int selected = SelectedPage(pageControl.hwnd);
    for (std::size_t i = 0; i < pageControl.pages.size(); ++i) {
        const bool shown = static_cast<int>(i) == selected;
        ShowWindow(pageControl.pages[i]->hwnd, shown ? SW_SHOW : SW_HIDE);
    }
}

void Select(const TControl::Native& pageControl, int index) {
    SendMessageW(pageControl.hwnd, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    ShowSelectedPage(pageControl);
}

// Tabs may wrap to several rows; a click on a tab leaves the focus where it
// was (the control takes it only from the keyboard).
std::unique_ptr<TControl::Native> NewPageControlNative(TControl& parent) {
    auto native = detail::NewChildNative(
        WC_TABCONTROLW, TCS_MULTILINE | TCS_FOCUSNEVER | WS_CLIPCHILDREN, 0, parent.NativeSide());
    native->focusable = true;
    native->tabStop = true;
    return native;
}

std::unique_ptr<TControl::Native> NewPageNative(TPageControl& pageControl,
                                                const std::string& caption) {
    TControl::Native& owner = pageControl.NativeSide();
    std::wstring text = detail::Widen(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    const auto index = static_cast<WPARAM>(owner.pages.size());
    SendMessageW(owner.hwnd, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
    auto page =
        detail::NewChildNative(detail::PanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, owner);
    owner.pages.push_back(page.get());
    page->bounds = detail::PageBounds(owner.bounds);
    detail::ApplyBounds(*page);
    ShowSelectedPage(owner);
    return page;
}

} // namespace

TTabSheet::TTabSheet(std::string name, TPageControl& pageControl, const std::string& caption)
    : TControl(std::move(name), NewPageNative(pageControl, caption)) {
}

TPageControl::TPageControl(std::string name, TControl& parent)
    : TControl(std::move(name), NewPageControlNative(parent)) {
    const Native& native = NativeSide();
    NativeSide().notify = [&native](NMHDR& header) -> std::optional<LRESULT> {
        if (header.code == TCN_SELCHANGE) {
            ShowSelectedPage(native);
        }
        return std::nullopt;
    };
}

int TPageControl::ActivePageIndex() const {
    return SelectedPage(NativeSide().hwnd);
}

void TPageControl::SetActivePageIndex(int index) {
    Select(NativeSide(), index);
}

int TPageControl::PageCount() const {
    return static_cast<int>(NativeSide().pages.size());
}

namespace detail {

bool SwitchPageAroundFocus(HWND focus, bool backwards) {
    for (HWND at = focus; at != nullptr; at = GetParent(at)) {
        const TControl::Native* native = NativeOf(at);
        if (native == nullptr || native->pages.empty()) {
            continue;
        }
        const int count = static_cast<int>(native->pages.size());
        const int next = (SelectedPage(native->hwnd) + (backwards ? count - 1 : 1)) % count;
        Select(*native, next);
        return true;
    }
    return false;
}

} // namespace detail
} // namespace toolkit
