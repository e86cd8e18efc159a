#include "toolkit/Control.h"

#include "LazyHint.h"
#include "OwnChild.h"
#include "QtAccess.h"
#include "QtNative.h"
#include "QtText.h"
#include "ScreenReaderSilence.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace toolkit {

namespace {

// Text entry paints its background with the Base role; everything else with
// Window. Setting only the role a widget paints keeps the colour from
// spreading to children of another kind (a form's face to its edit fields).
bool PaintsWithBase(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr;
}

} // namespace

TControl::TControl(std::string name, std::unique_ptr<Native> native)
    : TComponent(std::move(name)), native_(std::move(native)) {
    Widget(*this)->setObjectName(detail::ToQString(Name()));
}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height) {
    Widget(*this)->setGeometry(left, top, width, height);
}

int TControl::Left() const {
    return Widget(*this)->x();
}

int TControl::Top() const {
    return Widget(*this)->y();
}

int TControl::Width() const {
    return Widget(*this)->width();
}

int TControl::Height() const {
    return Widget(*this)->height();
}

void TControl::SetFont(const TFont& font) {
    QFont qfont(detail::ToQString(font.Family));
    qfont.setStyleHint(QFont::SansSerif);
    qfont.setPixelSize(font.PixelHeight);
    qfont.setBold(font.Bold);
    Widget(*this)->setFont(qfont);
    if (font.Color) {
        const QColor color = ToQColor(*font.Color);
        QPalette palette = Widget(*this)->palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::Text, color);
        palette.setColor(QPalette::ButtonText, color);
        Widget(*this)->setPalette(palette);
    }
}

void TControl::SetColor(TColor color) {
    QPalette palette = Widget(*this)->palette();
    if (PaintsWithBase(Widget(*this))) {
        palette.setColor(QPalette::Base, ToQColor(color));
    } else {
        palette.setColor(QPalette::Window, ToQColor(color));
        Widget(*this)->setAutoFillBackground(true);
    }
    Widget(*this)->setPalette(palette);
}

void TControl::SetEnabled(bool enabled) {
    Widget(*this)->setEnabled(enabled);
}

bool TControl::Enabled() const {
    return Widget(*this)->isEnabled();
}

void TControl::SetVisible(bool visible) {
    Widget(*this)->setVisible(visible);
}

bool TControl::Visible() const {
    // Whether the control itself is shown, not whether its window is.
    if (Widget(*this)->isWindow()) {
        return Widget(*this)->isVisible();
    }
    return !Widget(*this)->isHidden() ||
           !Widget(*this)->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void TControl::SetTabStop(bool tabStop) {
    // Kinds that never take the focus (labels, frames, pages) stay that way.
    if (Widget(*this)->focusPolicy() == Qt::NoFocus) {
        return;
    }
    Widget(*this)->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TControl::TabStop() const {
    return (Widget(*this)->focusPolicy() & Qt::TabFocus) != 0;
}

bool TControl::Focused() const {
    return Widget(*this)->hasFocus();
}

void TControl::SetFocus() {
    Widget(*this)->setFocus(Qt::OtherFocusReason);
}

void TControl::SetAccessibleName(const std::string& name) {
    Widget(*this)->setAccessibleName(detail::ToQString(name));
}

void TControl::SetHint(const std::string& hint) {
    delete detail::OwnChild<detail::LazyHint>(*Widget(*this));
    const QString text = detail::ToQString(hint);
    Widget(*this)->setToolTip(text);
    Widget(*this)->setAccessibleDescription(text);
}

std::string TControl::Hint() const {
    if (auto* lazy = detail::OwnChild<detail::LazyHint>(*Widget(*this))) {
        return lazy->Text();
    }
    return detail::ToStdString(Widget(*this)->toolTip());
}

void TControl::SetHintSource(std::function<std::string()> source) {
    delete detail::OwnChild<detail::LazyHint>(*Widget(*this));
    // A fixed text from before would be shown until the source is first asked.
    Widget(*this)->setToolTip({});
    Widget(*this)->setAccessibleDescription({});
    new detail::LazyHint(*Widget(*this), std::move(source)); // owned by the widget
}

void TControl::HintSourceChanged() {
    if (auto* lazy = detail::OwnChild<detail::LazyHint>(*Widget(*this))) {
        lazy->Invalidate();
    }
}

void TControl::HideFromScreenReaders() {
    detail::SilenceForScreenReaders(*Widget(*this));
}

} // namespace toolkit
