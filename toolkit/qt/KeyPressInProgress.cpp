#include "KeyPressInProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace toolkit::detail {

namespace {

KeyPressInProgress* current = nullptr;

bool TurnsTheTabRound(Qt::KeyboardModifiers modifiers) {
    return modifiers.testFlag(Qt::ShiftModifier);
}

// With Ctrl or Alt the Tab would be another command, not a move to the next
// field.
bool MakesTheTabACommand(Qt::KeyboardModifiers modifiers) {
    return (modifiers & (Qt::ControlModifier | Qt::AltModifier)) != 0;
}

} // namespace

KeyPressInProgress::KeyPressInProgress(Qt::KeyboardModifiers modifiers)
    : outer_(current), modifiers_(modifiers) {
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
    SendInjectedTab(modifiers_);
}

void SendInjectedTab(Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || MakesTheTabACommand(modifiers)) {
        return;
    }
    const bool backwards = TurnsTheTabRound(modifiers);
    QKeyEvent tab(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                  backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(target, &tab);
}

} // namespace toolkit::detail
