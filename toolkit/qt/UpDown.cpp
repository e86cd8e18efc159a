#include "toolkit/UpDown.h"

#include "OwnChild.h"
#include "QtAccess.h"
#include "QtNative.h"
#include "QtText.h"
#include "toolkit/Delivery.h"
#include "toolkit/Edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace toolkit {

namespace {

// Two arrow buttons stacked in the control's bounds. They never take the
// focus, so a click leaves it in the field being worked on.
class UpDownWidget : public QWidget {
public:
    explicit UpDownWidget(QWidget* parent)
        : QWidget(parent), up_(NewArrow("Up", Qt::UpArrow, "Augmenter")),
          down_(NewArrow("Down", Qt::DownArrow, "Diminuer")) {
        setFocusPolicy(Qt::NoFocus);
    }

    QToolButton* Up() const { return up_; }
    QToolButton* Down() const { return down_; }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int upperHeight = height() / 2;
        up_->setGeometry(0, 0, width(), upperHeight);
        down_->setGeometry(0, upperHeight, width(), height() - upperHeight);
    }

private:
    QToolButton* NewArrow(const char* name, Qt::ArrowType arrow, const char* spokenName) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(QString::fromUtf8(spokenName));
        button->setArrowType(arrow);
        button->setAutoRepeat(true); // a held arrow keeps stepping, by 1 each time
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }

    QToolButton* up_;
    QToolButton* down_;
};

UpDownWidget* UpDownOf(const TControl& control) {
    return static_cast<UpDownWidget*>(Widget(control));
}

// The Up and Down keys in the associated field step the spinner instead of
// moving the cursor.
class UpDownKeys : public QObject {
public:
    UpDownKeys(TUpDown& upDown, QObject* parent) : QObject(parent), upDown_(upDown) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down) {
            return false;
        }
        upDown_.Step(key == Qt::Key_Up);
        return true;
    }

private:
    TUpDown& upDown_;
};

} // namespace

TUpDown::TUpDown(std::string name, TControl& parent)
    : TControl(std::move(name), detail::NativeFor(new UpDownWidget(Widget(parent)))) {
    UpDownWidget* widget = UpDownOf(*this);
    QObject::connect(widget->Up(), &QToolButton::clicked, widget, [this] { Step(true); });
    QObject::connect(widget->Down(), &QToolButton::clicked, widget, [this] { Step(false); });
    new UpDownKeys(*this, widget);
}

void TUpDown::SetAssociate(TEdit* edit) {
    auto* keys = detail::OwnChild<UpDownKeys>(*Widget(*this));
    if (associate_ != nullptr) {
        Widget(*associate_)->removeEventFilter(keys);
    }
    associate_ = edit;
    if (associate_ != nullptr) {
        Widget(*associate_)->installEventFilter(keys);
    }
}

void TUpDown::SetArrowNames(const std::string& up, const std::string& down) {
    UpButton(*this)->setAccessibleName(detail::ToQString(up));
    DownButton(*this)->setAccessibleName(detail::ToQString(down));
}

QAbstractButton* UpButton(const TUpDown& upDown) {
    return UpDownOf(upDown)->Up();
}

QAbstractButton* DownButton(const TUpDown& upDown) {
    return UpDownOf(upDown)->Down();
}

} // namespace toolkit
