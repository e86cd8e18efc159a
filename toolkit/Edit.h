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

private:
    int maxLength_ = 0;
};

// The text of an edit field, or an empty text where there is no field.
std::string TextOf(const TEdit* edit);

} // namespace toolkit
