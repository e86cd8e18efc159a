#include "Bevel.h"

#include <QFrame>

namespace toolkit {

// A sunken box drawn one dark line inside one light line; at two pixels wide
// that is exactly an etched line, so no special case is needed.
TBevel::TBevel(std::string name, TControl& parent)
    : TControl(std::move(name), new QFrame(parent.Widget())) {
    auto* frame = static_cast<QFrame*>(Widget());
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setLineWidth(1);
    frame->setMidLineWidth(0);
    HideFromScreenReaders(); // a line that only divides
}

} // namespace toolkit
