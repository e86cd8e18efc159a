#include "CheckBox.h"
#include "Delivery.h"

// What a check box's reports mean, the same on every platform.

namespace toolkit {

void TCheckBox::SetChecked(bool checked) {
    ShowChecked(checked);
    StateShown(Checked());
}

void TCheckBox::StateShown(bool checked) {
    if (checked == lastShown_) {
        return;
    }
    lastShown_ = checked;
    Raise(OnClick, this);
}

void TCheckBox::Clicked() {
    if (Enabled()) {
        SetChecked(!Checked());
    }
}

} // namespace toolkit
