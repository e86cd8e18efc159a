#include "toolkit/Form.h"

#include "LightPalette.h"
#include "QtAccess.h"
#include "QtNative.h"
#include "QtText.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace toolkit {

namespace {

// Tab, Shift+Tab and Ctrl+Tab move the focus or switch pages: the toolkit
// takes them, the form's key handler never sees them.
bool IsNavigationKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
}

// The key code the form's handlers know a key by.
int KeyCodeOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Return;
    case Qt::Key_Backspace:
        return vk::Back;
    case Qt::Key_Space:
        return vk::Space;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Down:
        return vk::Down;
    default:
        // Letters and digits are their upper-case ASCII codes in Qt already.
        return event.key();
    }
}

TShiftState ShiftStateOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier)};
}

} // namespace

// An application-level filter sees a key press before the widget it is aimed
// at. QApplication::notify runs the application's filters again for each
// parent a key press propagates to, so only the first receiver counts: the
// focus widget, or the form itself while nothing in it has the focus.
class TForm::KeyWatch : public QObject {
public:
    explicit KeyWatch(TForm& form) : form_(form) {
        QApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !IsFirstReceiverInForm(receiver)) {
            return false;
        }
        const auto& keyEvent = *static_cast<QKeyEvent*>(event);
        if (IsNavigationKey(keyEvent)) {
            return false;
        }
        return form_.KeyBeforeControl(KeyCodeOf(keyEvent), ShiftStateOf(keyEvent));
    }

private:
    bool IsFirstReceiverInForm(QObject* receiver) const {
        if (!receiver->isWidgetType()) {
            return false; // the window's own QWindow passes it on to a widget
        }
        auto* widget = static_cast<QWidget*>(receiver);
        QWidget* formWidget = Widget(form_);
        if (widget->window() != formWidget) {
            return false; // another window, such as a modal box
        }
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? widget == focus : widget == formWidget;
    }

    TForm& form_;
};

// The window has no Qt parent: the form owns it and deletes it first.
TForm::TForm(std::string name)
    : TControl(std::move(name), detail::NativeFor(new QWidget(nullptr, Qt::Window))),
      keyWatch_(std::make_unique<KeyWatch>(*this)) {
    detail::KeepLightPalette(*Widget(*this));
}

TForm::~TForm() {
    // The widgets go before the controls, so that nothing a widget does while
    // it is torn down reaches a control that is already gone.
    keyWatch_.reset();
    delete Widget(*this);
}

std::string TForm::Caption() const {
    return detail::ToStdString(Widget(*this)->windowTitle());
}

void TForm::SetCaption(const std::string& caption) {
    Widget(*this)->setWindowTitle(detail::ToQString(caption));
}

void TForm::SetClientSize(int width, int height) {
    Widget(*this)->setFixedSize(width, height);
}

int TForm::ClientWidth() const {
    return Widget(*this)->width();
}

int TForm::ClientHeight() const {
    return Widget(*this)->height();
}

void TForm::SetOuterHeight(int height) {
    Widget(*this)->setFixedHeight(std::max(height - FrameHeight, 0));
}

void TForm::SetFixedSingleBorder() {
    // Set before the window is shown: changing the flags of a shown window
    // hides and re-creates it. The fixed size already keeps it from resizing.
    QWidget* window = Widget(*this);
    const bool onTop = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setWindowFlags(flags);
}

void TForm::SetIcon(const std::string& resourcePath) {
    Widget(*this)->setWindowIcon(QIcon(detail::ToQString(resourcePath)));
}

void TForm::SetTabOrder(const std::vector<TControl*>& order) {
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(Widget(*order[i - 1]), Widget(*order[i]));
    }
}

bool TForm::ShownNatively() const {
    return Widget(*this)->isVisible();
}

void TForm::ShowNatively() {
    Widget(*this)->show();
}

void TForm::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // Outer size as the layout counts it: the client area plus the classic
    // frame. A top-level move() places the frame's corner.
    const QRect available = screen->availableGeometry();
    const int outerWidth = ClientWidth();
    const int outerHeight = ClientHeight() + FrameHeight;
    const int left = available.x() + (available.width() - outerWidth) / 2;
    const int top = available.y() + (available.height() - outerHeight) / 2;
    Widget(*this)->move(std::max(left, 0), std::max(top, 0));
}

void TForm::Close() {
    Widget(*this)->close();
}

} // namespace toolkit
