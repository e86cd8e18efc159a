#include "QueuedKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <cctype>

namespace testsupport {

void QueueKeys(QWidget* widget, std::string_view keys) {
    // The window, not a widget: it hands each key to its focus widget of the
    // moment, as it does with the window system's keys.
    QWindow* window = widget->window()->windowHandle();
    for (const char character : keys) {
        // Qt's code of a printable ASCII key is its upper-case character.
        const int key = std::toupper(static_cast<unsigned char>(character));
        const QString text(QChar::fromLatin1(character));
        QCoreApplication::postEvent(window,
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(window,
                                    new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
}

} // namespace testsupport
