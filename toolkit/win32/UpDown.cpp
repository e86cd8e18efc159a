#include "toolkit/UpDown.h"

#include "Accessibility.h"
#include "Win32Native.h"
#include "toolkit/Edit.h"

#include <commctrl.h>

namespace toolkit {

namespace {

// The arrows only report which way they were pressed (UDN_DELTAPOS); the
// toolkit's own stepping decides the rest and writes the field, and the
// control is told to do nothing itself. Its own value therefore never moves,
// and is kept in the middle of a wide range so that it never stops at a limit
// and always reports. Held arrows step by 1 however long they are held. The
// Up and Down keys in the bound field step through the field itself: the
// control's own handling of them (UDS_ARROWKEYS) adds a step of whichever
// arrow the mouse rests on under Wine.
constexpr int NativeRange = 0x7FFF;

std::unique_ptr<TControl::Native> NewUpDownNative(TControl& parent) {
    auto native = detail::NewChildNative(UPDOWN_CLASSW, UDS_NOTHOUSANDS, 0, parent.NativeSide());
    SendMessageW(native->hwnd, UDM_SETRANGE32, static_cast<WPARAM>(-NativeRange), NativeRange);
    SendMessageW(native->hwnd, UDM_SETPOS32, 0, 0);
    UDACCEL byOne{0, 1};
    SendMessageW(native->hwnd, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&byOne));
    return native;
}

// The control gives its field the focus when an arrow is clicked; the focus
// stays where the user was working instead (a raw-byte field), as the arrows
// are a pointer's tool beside the typing.
LRESULT ClickKeepingFocus(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND before = GetFocus();
    const LRESULT result = detail::CallClassProcedure(window, message, wParam, lParam);
    if (before != nullptr && GetFocus() != before && IsWindow(before)) {
        SetFocus(before);
    }
    return result;
}

} // namespace

TUpDown::TUpDown(std::string name, TControl& parent)
    : TControl(std::move(name), NewUpDownNative(parent)) {
    NativeSide().notify = [this](NMHDR& header) -> std::optional<LRESULT> {
        if (header.code != UDN_DELTAPOS) {
            return std::nullopt;
        }
        const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
        if (change.iDelta != 0) {
            Step(change.iDelta > 0);
        }
        return TRUE; // the control itself changes nothing
    };
    const HWND window = NativeSide().hwnd;
    NativeSide().message = [window](UINT message, WPARAM wParam,
                                    LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
            return ClickKeepingFocus(window, message, wParam, lParam);
        }
        return std::nullopt;
    };
    SetArrowNames("Augmenter", "Diminuer");
}

void TUpDown::SetAssociate(TEdit* edit) {
    if (associate_ != nullptr) {
        associate_->NativeSide().stepSpinner = nullptr;
    }
    associate_ = edit;
    if (edit != nullptr) {
        edit->NativeSide().stepSpinner = [this](bool up) { Step(up); };
    }
    const HWND buddy = edit != nullptr ? edit->NativeSide().hwnd : nullptr;
    SendMessageW(NativeSide().hwnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
}

void TUpDown::SetArrowNames(const std::string& up, const std::string& down) {
    // The up-down control's accessible object has the two arrows as its
    // parts, the upper one first.
    detail::SetAccessiblePartName(NativeSide().hwnd, 1, up);
    detail::SetAccessiblePartName(NativeSide().hwnd, 2, down);
}

} // namespace toolkit
