#include "toolkit/CheckBox.h"

#include "Win32Native.h"
#include "Win32Text.h"

#include <commctrl.h>

namespace toolkit {

namespace {

// Not an automatic check box: a click is reported as one (Clicked), which
// turns the state, so that a click and a state set by code notify alike, and
// a disabled box that is sent a click anyway stays as it is.
std::unique_ptr<TControl::Native> NewCheckBoxNative(TControl& parent) {
    auto native = detail::NewChildNative(WC_BUTTONW, BS_CHECKBOX, 0, parent.NativeSide());
    native->focusable = true;
    native->tabStop = true;
    return native;
}

} // namespace

TCheckBox::TCheckBox(std::string name, TControl& parent)
    : TControl(std::move(name), NewCheckBoxNative(parent)) {
    NativeSide().command = [this](WORD code) {
        if (code == BN_CLICKED) {
            Clicked();
        }
    };
}

bool TCheckBox::Checked() const {
    return SendMessageW(NativeSide().hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::ShowChecked(bool checked) {
    SendMessageW(NativeSide().hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::SetCaption(const std::string& caption) {
    SetWindowTextW(NativeSide().hwnd, detail::Widen(caption).c_str());
}

} // namespace toolkit
