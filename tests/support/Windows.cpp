/*
 * Shows and activates a form, or clicks a widget, and reports whether the window became active or
 * the widget holds the focus.
 */
#include "Windows.h"

#include "toolkit/Form.h"
#include "toolkit/qt/QtAccess.h"

#include <QTest>
#include <QWidget>

namespace testsupport {

bool ShowActive(toolkit::TForm& form) {
    form.Show();
    QWidget* window = Widget(form);
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

bool FocusByClick(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
    return widget->hasFocus();
}

} // namespace testsupport
