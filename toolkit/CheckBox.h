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
};

} // namespace toolkit
