#include "KeyPressInProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace toolkit::detail {

namespace {

KeyPressInProgress* current = nullptr;

} // namespace

KeyPressInProgress::KeyPressInProgress() : outer_(current) {
    current = this;
}

KeyPressInProgress::~KeyPressInProgress() {
    current = outer_;
}

KeyPressInProgress* KeyPressInProgress::Current() {
    return current;
}

void KeyPressInProgress::PerformInjectedTab() {
    if (!tabInjected_) {
        return;
    }
    tabInjected_ = false;
    SendInjectedTab();
}

void SendInjectedTab() {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        return;
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &tab);
}

} // namespace toolkit::detail
