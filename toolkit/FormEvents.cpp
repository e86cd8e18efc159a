#include "Delivery.h"
#include "Form.h"

// When a form raises its events, the same on every platform: the platform's
// part shows the window, places it and reports keys.

namespace toolkit {

void TForm::DoCreate() {
    Raise(OnCreate, this);
}

void TForm::Show() {
    if (ShownNatively()) {
        return;
    }
    // The show handler may still change the height; centring waits for it,
    // and happens once: a window shown again stays where the user put it.
    Raise(OnShow, this);
    if (!centred_) {
        CentreOnScreen();
        centred_ = true;
    }
    ShowNatively();
}

void TForm::SetKeyPreview(bool keyPreview) {
    keyPreview_ = keyPreview;
}

bool TForm::KeyBeforeControl(int key, TShiftState shift) {
    if (!keyPreview_) {
        return false;
    }
    Raise(OnKeyDown, this, key, shift);
    return key == 0;
}

} // namespace toolkit
