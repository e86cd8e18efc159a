#pragma once

#include "Control.h"
#include "Events.h"

#include <string>

namespace toolkit {

// Setting a different checked state raises OnClick as a click does; setting
// the current state raises nothing. A disabled check box takes no clicks.
class TCheckBox : public TControl {
public:
    TCheckBox(std::string name, TControl& parent);

    bool Checked() const;
    void SetChecked(bool checked);
    void SetCaption(const std::string& caption);

    TNotifyEvent OnClick;

    // What the platform's part reports of its widget, as facts; what they mean
    // is decided once, for every platform (toolkit/CheckBoxReports.cpp).
    // The state the box shows now, however it came to be: OnClick is raised
    // when it differs from the state last reported.
    void StateShown(bool checked);
    // A click on a box whose widget does not turn its own state: an enabled
    // box turns to the other state.
    void Clicked();

private:
    // The platform's part of SetChecked: shows the state, and may report it
    // itself through StateShown.
    void ShowChecked(bool checked);

    bool lastShown_ = false; // a new box is unchecked
};

} // namespace toolkit
