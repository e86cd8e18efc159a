#include "QtAccess.h"

#include "QtNative.h"
#include "toolkit/Edit.h"
#include "toolkit/PageControl.h"

#include <QLineEdit>
#include <QTabWidget>

namespace toolkit {

QWidget* Widget(const TControl& control) {
    return control.NativeSide().widget;
}

QLineEdit* LineEdit(const TEdit& edit) {
    return static_cast<QLineEdit*>(Widget(edit));
}

QTabWidget* TabWidget(const TPageControl& pageControl) {
    return static_cast<QTabWidget*>(Widget(pageControl));
}

} // namespace toolkit
