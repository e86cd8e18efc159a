#include "toolkit/Edit.h"

#include "Appearance.h"
#include "Win32Native.h"
#include "Win32Text.h"

#include <commctrl.h>

namespace toolkit {

namespace {

constexpr char32_t SelectAllKey = 1; // Ctrl+A
// Between the frame and the text, each side: the layout's narrow fields (three
// digits in 25 pixels) show their whole text only with the classic thin
// margins, not the wider ones Windows derives from the font.
constexpr int TextMargin = 1;

// A narrow field without automatic scrolling refuses characters that do not
// fit its width: the field scrolls instead, and only the maximum length
// bounds typing. A thin sunken frame (one pixel each side, where the usual
// one takes two) leaves the layout's narrow fields room for their text.
std::unique_ptr<TControl::Native> NewEditNative(TControl& parent) {
    auto native = detail::NewChildNative(WC_EDITW, ES_AUTOHSCROLL | ES_LEFT, WS_EX_STATICEDGE,
                                         parent.NativeSide());
    native->focusable = true;
    native->tabStop = true;
    return native;
}

bool IsHighSurrogate(WPARAM unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(WPARAM unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

char32_t Combined(wchar_t high, WPARAM low) {
    return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) +
           (static_cast<char32_t>(low) - 0xDC00);
}

// Hands a character to the field's own procedure, as the two halves of a
// surrogate pair where it needs them.
void Type(HWND window, char32_t key, LPARAM lParam) {
    if (key < 0x10000) {
        detail::CallClassProcedure(window, WM_CHAR, key, lParam);
        return;
    }
    const char32_t offset = key - 0x10000;
    detail::CallClassProcedure(window, WM_CHAR, 0xD800 + (offset >> 10), lParam);
    detail::CallClassProcedure(window, WM_CHAR, 0xDC00 + (offset & 0x3FF), lParam);
}

// The field takes a new font with margins of its own choosing: they are set
// back to the thin ones right after.
LRESULT SetFontKeepingMargins(HWND window, WPARAM font, LPARAM redraw) {
    const LRESULT result = detail::CallClassProcedure(window, WM_SETFONT, font, redraw);
    const int margin = detail::Scaled(TextMargin, detail::DpiOf(window));
    SendMessageW(window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(margin, margin));
    return result;
}

} // namespace

// What the field's own procedure leaves to us: the first half of a character
// typed in two, and telling the field's edits from a text set by code.
class EditState final : public TControl::Native::KindState {
public:
    EditState(TEdit& edit, TControl::Native& native) : edit_(edit), native_(native) {}

    std::optional<LRESULT> Character(WPARAM unit, LPARAM lParam) {
        if (IsHighSurrogate(unit)) {
            pendingHigh_ = static_cast<wchar_t>(unit);
            return 0;
        }
        const char32_t typed = IsLowSurrogate(unit) && pendingHigh_ != 0
                                   ? Combined(pendingHigh_, unit)
                                   : static_cast<char32_t>(unit);
        pendingHigh_ = 0;
        const char32_t key = edit_.CharacterTyped(typed);
        if (key == SelectAllKey) {
            // The edit control has no shortcut of its own for it.
            SendMessageW(native_.hwnd, EM_SETSEL, 0, -1);
        } else if (key != 0) {
            Type(native_.hwnd, key, lParam);
        }
        return 0;
    }

    // The field reports every edit, even one that leaves the text as it was.
    void TextMayHaveChanged() {
        if (!settingText_) {
            edit_.TextShown(detail::Narrow(detail::WindowText(native_.hwnd)));
        }
    }

    // A text set by code is reported once SetText has it shown, after the
    // field's own procedure is done with it.
    void Show(const std::wstring& text) {
        if (text == detail::WindowText(native_.hwnd)) {
            return;
        }
        settingText_ = true;
        SetWindowTextW(native_.hwnd, text.c_str());
        settingText_ = false;
    }

private:
    TEdit& edit_;
    TControl::Native& native_;
    wchar_t pendingHigh_ = 0;
    bool settingText_ = false;
};

namespace {

EditState& StateOf(const TEdit& edit) {
    return static_cast<EditState&>(*edit.NativeSide().kindState);
}

} // namespace

TEdit::TEdit(std::string name, TControl& parent)
    : TControl(std::move(name), NewEditNative(parent)) {
    Native& native = NativeSide();
    auto owned = std::make_unique<EditState>(*this, native);
    EditState* state = owned.get();
    native.kindState = std::move(owned);
    native.message = [state, &native](UINT message, WPARAM wParam,
                                      LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CHAR) {
            return state->Character(wParam, lParam);
        }
        if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && native.stepSpinner) {
            native.stepSpinner(wParam == VK_UP);
            return 0;
        }
        if (message == WM_SETFONT) {
            return SetFontKeepingMargins(native.hwnd, wParam, lParam);
        }
        return std::nullopt;
    };
    native.command = [state](WORD code) {
        if (code == EN_CHANGE) {
            state->TextMayHaveChanged();
        }
    };
}

std::string TEdit::Text() const {
    return detail::Narrow(detail::WindowText(NativeSide().hwnd));
}

void TEdit::ShowText(std::string_view text) {
    StateOf(*this).Show(detail::Widen(text));
}

void TEdit::SetMaxLength(int maxLength) {
    maxLength_ = maxLength;
    // The limit bounds typing and pasting; a text set by code is shown whole.
    SendMessageW(NativeSide().hwnd, EM_SETLIMITTEXT, maxLength > 0 ? maxLength : 0, 0);
}

void TEdit::SetReadOnly(bool readOnly) {
    SendMessageW(NativeSide().hwnd, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

bool TEdit::ReadOnly() const {
    return (GetWindowLongPtrW(NativeSide().hwnd, GWL_STYLE) & ES_READONLY) != 0;
}

} // namespace toolkit
