#pragma once

#include <QAccessible>
#include <QObject>
#include <functional>
#include <string>

class QWidget;

namespace toolkit::detail {

// A hint whose text is costly to build: it is asked of its source only when
// someone can read it. A mouse resting on the widget gets it built just before
// the tooltip shows; while a screen reader is attached (accessibility active),
// a changed hint is rebuilt after the keys already queued and after the
// repaint they caused, so the reader's description stays true without typing
// waiting for it. Until then nobody can read it, and nothing is built.
class LazyHint : public QObject, private QAccessible::ActivationObserver {
public:
    LazyHint(QWidget& widget, std::function<std::string()> source);
    ~LazyHint() override;

    // The source would answer differently now.
    void Invalidate();
    // The source's current answer, built now if it changed.
    std::string Text();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void RefreshLater();
    void Refresh();

    QWidget& widget_;
    std::function<std::string()> source_;
    // Kept from Qt's notices as a reader comes and goes: QAccessible::setActive
    // notifies without changing what QAccessible::isActive() asks the window
    // system's bridge.
    bool readerAttached_ = QAccessible::isActive();
    bool stale_ = true;
    bool refreshPosted_ = false;
};

} // namespace toolkit::detail
