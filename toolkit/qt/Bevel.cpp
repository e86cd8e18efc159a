#include "toolkit/Bevel.h"

#include "QtAccess.h"
#include "QtNative.h"

#include <QFrame>

namespace toolkit {

// A sunken box drawn one dark line inside one light line; at two pixels wide
// that is exactly an etched line, so no special case is needed.
TBevel::TBevel(std::string name, TControl& parent)
    : TControl(std::move(name), detail::NativeFor(new QFrame(Widget(parent)))) {
    auto* frame = static_cast<QFrame*>(Widget(*this));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setLineWidth(1);
    frame->setMidLineWidth(0);
    HideFromScreenReaders(); // a line that only divides
}

} // namespace toolkit
