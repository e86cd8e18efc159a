#include "ScreenReaderSilence.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace toolkit::detail {

namespace {

constexpr char SilentProperty[] = "toolkitSilentForScreenReaders";

class SilentAccessible : public QAccessibleWidget {
public:
    explicit SilentAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        state.focused = false;
        return state;
    }

    QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface* SilentFactory(const QString&, QObject* object) {
    if (object->isWidgetType() && object->property(SilentProperty).toBool()) {
        return new SilentAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

void SilenceForScreenReaders(QWidget& widget) {
    static const bool installed = [] {
        QAccessible::installFactory(&SilentFactory);
        return true;
    }();
    static_cast<void>(installed);
    widget.setProperty(SilentProperty, true);
    // An interface Qt made for it already (setting a text makes one) would go
    // on speaking for it: drop it, so the next question meets the silent one.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget);
    if (made != nullptr && dynamic_cast<SilentAccessible*>(made) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

} // namespace toolkit::detail
