#pragma once

#include "Control.h"
#include "Events.h"

#include <cstdint>
#include <string>

namespace toolkit {

class TEdit;

// A pair of arrows bound to an edit field. Its current value is the number the
// field shows. An arrow click, or the Up or Down key in the field, proposes that
// value plus or minus 1 (held arrows repeat): OnChanging, then OnChangingEx with
// the unchanged 16-bit proposal and its direction (None when the proposal lies
// beyond the limit it moves towards). If still allowed, the spinner moves to the
// proposal limited to Min and Max and writes a new value into the field as plain
// digits. It never wraps around.
class TUpDown : public TControl {
public:
    TUpDown(std::string name, TControl& parent);

    void SetAssociate(TEdit* edit);
    TEdit* Associate() const { return associate_; }
    std::int16_t Min() const { return min_; }
    std::int16_t Max() const { return max_; }
    void SetMin(std::int16_t min) { min_ = min; }
    void SetMax(std::int16_t max) { max_ = max; }
    std::int16_t Position() const { return position_; }
    void SetPosition(std::int16_t position);

    TUDChangingEvent OnChanging;
    TUDChangingEventEx OnChangingEx;

    // What a screen reader calls the arrows ("Augmenter", "Diminuer" until set).
    void SetArrowNames(const std::string& up, const std::string& down);

    // One step up or down, as a click on that arrow makes it.
    void Step(bool up);

private:
    TEdit* associate_ = nullptr;
    std::int16_t min_ = 0;
    std::int16_t max_ = 100;
    std::int16_t position_ = 0;
};

} // namespace toolkit
