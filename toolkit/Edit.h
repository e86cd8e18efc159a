#pragma once

#include "Control.h"
#include "Events.h"

#include <string>
#include <string_view>

namespace toolkit {

// A one-line edit field.
// - Setting a different text raises OnChange before the setting returns, as
//   typing, deleting and pasting do; setting the same text raises nothing.
// - OnKeyPress sees every typed character first, control characters included
//   (backspace 8, Enter 13, Escape 27, Ctrl+letter as the letter's place in the
//   alphabet); setting Key to 0 discards it. Keys that type nothing (Delete,
//   arrows) and pastes through the context menu or Shift+Insert raise none.
// - MaxLength bounds typing and pasting only: a text set by code is shown whole.
class TEdit : public TControl {
public:
    TEdit(std::string name, TControl& parent);

    std::string Text() const;
    void SetText(std::string_view text);
    void SetMaxLength(int maxLength); // 0: no limit
    int MaxLength() const { return maxLength_; }
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const;

    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

    // What the platform's part reports of its widget, as facts; what they mean
    // is decided once, for every platform (toolkit/EditReports.cpp).
    // The text the field shows now, after any edit or setting: OnChange is
    // raised when it differs from the text last reported, so an edit that
    // leaves the text as it was (a selected "0" typed over with "0") raises
    // nothing.
    void TextShown(std::string text);
    // A character typed into the field: OnKeyPress sees it first. The answer
    // is what the field is to type instead: the same character, another one,
    // or 0 for nothing at all.
    char32_t CharacterTyped(char32_t typed);

private:
    // The platform's part of SetText: shows `text` unless the field shows it
    // already. It may report the change itself through TextShown.
    void ShowText(std::string_view text);

    int maxLength_ = 0;
    std::string lastShown_;
};

// The text of an edit field, or an empty text where there is no field.
std::string TextOf(const TEdit* edit);

} // namespace toolkit
