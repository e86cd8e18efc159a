#include "LazyHint.h"

#include "QtText.h"
#include "toolkit/Delivery.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <limits>

namespace toolkit::detail {

namespace {

const QEvent::Type RefreshEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Below the repaint's own request (posted at Qt::LowEventPriority): the field
// the key changed reaches the screen first.
constexpr int AfterRepaint = std::numeric_limits<int>::min();

} // namespace

LazyHint::LazyHint(QWidget& widget, std::function<std::string()> source)
    : QObject(&widget), widget_(widget), source_(std::move(source)) {
    widget_.installEventFilter(this);
    QAccessible::installActivationObserver(this);
    Invalidate();
}

LazyHint::~LazyHint() {
    QAccessible::removeActivationObserver(this);
}

void LazyHint::Invalidate() {
    stale_ = true;
    if (readerAttached_) {
        RefreshLater();
    }
}

std::string LazyHint::Text() {
    Refresh();
    return ToStdString(widget_.toolTip());
}

// A tooltip event reaches the group's filter also when it was raised over a
// child without a tooltip of its own: Qt passes it up to the parents.
bool LazyHint::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        Refresh();
    }
    return false;
}

void LazyHint::customEvent(QEvent* event) {
    if (event->type() == RefreshEvent) {
        refreshPosted_ = false;
        Refresh();
    }
}

void LazyHint::accessibilityActiveChanged(bool active) {
    readerAttached_ = active;
    if (active && stale_) {
        RefreshLater();
    }
}

// Keys typed faster than the window refreshes queue up; posted behind them,
// one rebuild serves them all.
void LazyHint::RefreshLater() {
    if (refreshPosted_) {
        return;
    }
    refreshPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(RefreshEvent), AfterRepaint);
}

void LazyHint::Refresh() {
    if (!stale_) {
        return;
    }
    stale_ = false;
    Deliver([this] {
        const QString text = ToQString(source_());
        widget_.setToolTip(text);
        widget_.setAccessibleDescription(text);
    });
}

} // namespace toolkit::detail
