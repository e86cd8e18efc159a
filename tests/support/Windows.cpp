#include "Windows.h"

#include "toolkit/Form.h"

#include <QTest>
#include <QWidget>

namespace testsupport {

bool ShowActive(toolkit::TForm& form) {
    form.Show();
    QWidget* window = form.Widget();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

bool FocusByClick(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
    return widget->hasFocus();
}

} // namespace testsupport
