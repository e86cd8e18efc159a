#include "toolkit/Control.h"

#include "Accessibility.h"
#include "Appearance.h"
#include "ControlNames.h"
#include "Hints.h"
#include "Placement.h"
#include "Win32Native.h"

namespace toolkit {

TControl::TControl(std::string name, std::unique_ptr<Native> native)
    : TComponent(std::move(name)), native_(std::move(native)) {
    native_->control = this;
    detail::SetControlName(native_->hwnd, Name());
}

TControl::~TControl() {
    // Children went with their parent's window; a window still here is the
    // control's own to end.
    if (native_->hwnd != nullptr) {
        native_->control = nullptr;
        DestroyWindow(native_->hwnd);
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    native_->bounds = {left, top, left + width, top + height};
    detail::ApplyBounds(*native_);
}

int TControl::Left() const {
    return native_->bounds.left;
}

int TControl::Top() const {
    return native_->bounds.top;
}

int TControl::Width() const {
    return native_->bounds.right - native_->bounds.left;
}

int TControl::Height() const {
    return native_->bounds.bottom - native_->bounds.top;
}

void TControl::SetFont(const TFont& font) {
    native_->font = font;
    detail::ApplyFont(*native_);
    if (!native_->hasChildren) {
        return;
    }
    // Controls without a font of their own draw with this one.
    EnumChildWindows(
        native_->hwnd,
        [](HWND child, LPARAM) -> BOOL {
            if (Native* native = detail::NativeOf(child)) {
                detail::ApplyFont(*native);
            }
            return TRUE;
        },
        0);
}

void TControl::SetColor(TColor color) {
    native_->background = detail::ColorRefOf(color);
    if (!native_->placed) {
        return; // drawn whole once placed
    }
    RedrawWindow(native_->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TControl::SetEnabled(bool enabled) {
    EnableWindow(native_->hwnd, enabled ? TRUE : FALSE);
}

bool TControl::Enabled() const {
    return IsWindowEnabled(native_->hwnd) != FALSE;
}

void TControl::SetVisible(bool visible) {
    ShowWindow(native_->hwnd, visible ? SW_SHOW : SW_HIDE);
}

bool TControl::Visible() const {
    // Whether the control itself is shown, not whether its window is.
    return (GetWindowLongPtrW(native_->hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetTabStop(bool tabStop) {
    // Kinds that never take the focus (labels, frames, pages) stay that way.
    native_->tabStop = native_->focusable && tabStop;
}

bool TControl::TabStop() const {
    return native_->tabStop;
}

bool TControl::Focused() const {
    return native_->hwnd != nullptr && GetFocus() == native_->hwnd;
}

void TControl::SetFocus() {
    ::SetFocus(native_->hwnd);
}

void TControl::SetAccessibleName(const std::string& name) {
    detail::SetAccessibleName(native_->hwnd, name);
}

void TControl::SetHint(const std::string& hint) {
    detail::WithdrawHint(*native_);
    native_->hintSource = nullptr;
    native_->hint = hint;
    if (!hint.empty()) {
        detail::OfferHint(*native_);
    }
}

std::string TControl::Hint() const {
    return detail::CurrentHint(*native_);
}

void TControl::SetHintSource(std::function<std::string()> source) {
    detail::WithdrawHint(*native_);
    native_->hint.clear();
    native_->hintSource = std::move(source);
    native_->hintStale = true;
    detail::OfferHint(*native_);
}

void TControl::HintSourceChanged() {
    if (native_->hintSource) {
        native_->hintStale = true;
        detail::AccessibleDescriptionChanged(native_->hwnd);
    }
}

void TControl::HideFromScreenReaders() {
    detail::HideFromAccessibility(native_->hwnd);
}

} // namespace toolkit
