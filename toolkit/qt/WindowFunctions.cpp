#include "toolkit/WindowFunctions.h"

#include "KeyPressInProgress.h"
#include "QtAccess.h"
#include "QtNative.h"
#include "toolkit/Form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace toolkit {

void SetTopmost(TForm& form, bool topmost) {
    QWidget* window = Widget(form);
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

bool DesktopAllowsTopmost() {
    // Qt's Wayland plugins all bear names starting so ("wayland",
    // "wayland-egl", "wayland-brcm").
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void InjectTabKeyPress() {
    if (detail::KeyPressInProgress* keyPress = detail::KeyPressInProgress::Current()) {
        keyPress->InjectTab();
        return;
    }
    // No key press to wait for: the Tab follows whatever is being handled now.
    QTimer::singleShot(0, [] { detail::SendInjectedTab(); });
}

} // namespace toolkit
