#include "UpDown.h"

#include "Delivery.h"
#include "Edit.h"
#include "OwnChild.h"
#include "QtText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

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
    return static_cast<UpDownWidget*>(control.Widget());
}

// The number a field shows: blanks, an optional sign and decimal digits, as
// a 32-bit value. Anything else is no number.
std::optional<std::int32_t> ShownNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(start);
    // from_chars reads a minus sign but no plus sign.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Proposals are 16-bit: one past 32767 is -32768. Modular conversion, so the
// wrap is defined behaviour.
std::int16_t WrapToInt16(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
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
    : TControl(std::move(name), new UpDownWidget(parent.Widget())) {
    UpDownWidget* widget = UpDownOf(*this);
    QObject::connect(widget->Up(), &QToolButton::clicked, widget, [this] { Step(true); });
    QObject::connect(widget->Down(), &QToolButton::clicked, widget, [this] { Step(false); });
    new UpDownKeys(*this, widget);
}

void TUpDown::SetAssociate(TEdit* edit) {
    auto* keys = detail::OwnChild<UpDownKeys>(*Widget());
    if (associate_ != nullptr) {
        associate_->Widget()->removeEventFilter(keys);
    }
    associate_ = edit;
    if (associate_ != nullptr) {
        associate_->Widget()->installEventFilter(keys);
    }
}

void TUpDown::SetPosition(std::int16_t position) {
    position_ = position;
    if (associate_ != nullptr) {
        associate_->SetText(std::to_string(position));
    }
}

void TUpDown::SetArrowNames(const std::string& up, const std::string& down) {
    UpButton()->setAccessibleName(detail::ToQString(up));
    DownButton()->setAccessibleName(detail::ToQString(down));
}

QAbstractButton* TUpDown::UpButton() const {
    return UpDownOf(*this)->Up();
}

QAbstractButton* TUpDown::DownButton() const {
    return UpDownOf(*this)->Down();
}

void TUpDown::Step(bool up) {
    // The field is the value: a number typed or set there counts, and the
    // remembered position only stands in while the field shows none.
    const std::optional<std::int32_t> shown =
        associate_ != nullptr ? ShownNumber(associate_->Text()) : std::nullopt;
    const std::int32_t current = shown.value_or(position_);
    // Handlers receive the step as a 16-bit value, wrapped if it must be; the
    // spinner itself moves by the true step, so it never wraps around.
    const std::int64_t step = std::int64_t{current} + (up ? 1 : -1);
    const std::int16_t proposal = WrapToInt16(step);
    const bool beyondLimit = up ? step > max_ : step < min_;
    const TUpDownDirection direction = beyondLimit ? TUpDownDirection::None
                                       : up        ? TUpDownDirection::Up
                                                   : TUpDownDirection::Down;
    // Two notifications, two deliveries: a failure in the first still lets the
    // second run, and a failure in either leaves the permission as it stood.
    bool allow = true;
    Raise(OnChanging, this, allow);
    Raise(OnChangingEx, this, allow, proposal, direction);
    // An empty range has no value to move to.
    if (!allow || min_ > max_) {
        return;
    }
    const auto target =
        static_cast<std::int16_t>(std::clamp(step, std::int64_t{min_}, std::int64_t{max_}));
    if (target == current) {
        return;
    }
    position_ = target;
    if (associate_ != nullptr) {
        associate_->SetText(std::to_string(target));
    }
}

} // namespace toolkit
