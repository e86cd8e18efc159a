#include "Delivery.h"
#include "Edit.h"

// What an edit field's reports mean, the same on every platform: the
// platform's part says what its widget now shows and what was typed, and
// decides nothing.

namespace toolkit {

void TEdit::SetText(std::string_view text) {
    ShowText(text);
    // A widget that says nothing of a text set by code has it reported here;
    // one that did already makes this a repeat, which raises nothing.
    TextShown(Text());
}

void TEdit::TextShown(std::string text) {
    if (text == lastShown_) {
        return;
    }
    lastShown_ = std::move(text);
    Raise(OnChange, this);
}

char32_t TEdit::CharacterTyped(char32_t typed) {
    char32_t key = typed;
    Raise(OnKeyPress, this, key);
    return key;
}

std::string TextOf(const TEdit* edit) {
    return edit != nullptr ? edit->Text() : std::string();
}

} // namespace toolkit
