#include "WindowFunctions.h"

#include "Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace toolkit {

void SetTopmost(TForm& form, bool topmost) {
    QWidget* window = form.Widget();
    // QWidget::setWindowFlags would hide the window and create it anew; the
    // live window changes its state in place. The widget's own copy of the
    // flags follows without telling the window system a second time.
    if (QWindow* handle = window->windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, topmost);
    }
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    window->overrideWindowFlags(flags);
}

void InjectTabKeyPress() {
    // The modifiers of the key press being handled: Shift turns the Tab round,
    // Ctrl or Alt would make it something other than a move to the next field.
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    if (held & (Qt::ControlModifier | Qt::AltModifier)) {
        return;
    }
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        return;
    }
    const bool backwards = held.testFlag(Qt::ShiftModifier);
    // Posted, not sent: it is handled after the key press now being processed,
    // as a Tab the user pressed next would be.
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                              backwards ? Qt::ShiftModifier : Qt::NoModifier));
}

} // namespace toolkit
