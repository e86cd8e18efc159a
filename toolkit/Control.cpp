#include "Control.h"

#include "LazyHint.h"
#include "OwnChild.h"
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

TControl::TControl(std::string name, QWidget* widget)
    : TComponent(std::move(name)), widget_(widget) {
    widget_->setObjectName(detail::ToQString(Name()));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

int TControl::Left() const {
    return widget_->x();
}

int TControl::Top() const {
    return widget_->y();
}

int TControl::Width() const {
    return widget_->width();
}

int TControl::Height() const {
    return widget_->height();
}

void TControl::SetFont(const TFont& font) {
    QFont qfont(detail::ToQString(font.Family));
    qfont.setStyleHint(QFont::SansSerif);
    qfont.setPixelSize(font.PixelHeight);
    qfont.setBold(font.Bold);
    widget_->setFont(qfont);
    if (font.Color) {
        const QColor color = font.Color->ToQColor();
        QPalette palette = widget_->palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::Text, color);
        palette.setColor(QPalette::ButtonText, color);
        widget_->setPalette(palette);
    }
}

void TControl::SetColor(TColor color) {
    QPalette palette = widget_->palette();
    if (PaintsWithBase(widget_)) {
        palette.setColor(QPalette::Base, color.ToQColor());
    } else {
        palette.setColor(QPalette::Window, color.ToQColor());
        widget_->setAutoFillBackground(true);
    }
    widget_->setPalette(palette);
}

void TControl::SetEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

bool TControl::Enabled() const {
    return widget_->isEnabled();
}

void TControl::SetVisible(bool visible) {
    widget_->setVisible(visible);
}

bool TControl::Visible() const {
    // Whether the control itself is shown, not whether its window is.
    if (widget_->isWindow()) {
        return widget_->isVisible();
    }
    return !widget_->isHidden() || !widget_->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void TControl::SetTabStop(bool tabStop) {
    // Kinds that never take the focus (labels, frames, pages) stay that way.
    if (widget_->focusPolicy() == Qt::NoFocus) {
        return;
    }
    widget_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TControl::TabStop() const {
    return (widget_->focusPolicy() & Qt::TabFocus) != 0;
}

bool TControl::Focused() const {
    return widget_->hasFocus();
}

void TControl::SetFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}

void TControl::SetAccessibleName(const std::string& name) {
    widget_->setAccessibleName(detail::ToQString(name));
}

void TControl::SetHint(const std::string& hint) {
    delete detail::OwnChild<detail::LazyHint>(*widget_);
    const QString text = detail::ToQString(hint);
    widget_->setToolTip(text);
    widget_->setAccessibleDescription(text);
}

std::string TControl::Hint() const {
    if (auto* lazy = detail::OwnChild<detail::LazyHint>(*widget_)) {
        return lazy->Text();
    }
    return detail::ToStdString(widget_->toolTip());
}

void TControl::SetHintSource(std::function<std::string()> source) {
    delete detail::OwnChild<detail::LazyHint>(*widget_);
    // A fixed text from before would be shown until the source is first asked.
    widget_->setToolTip({});
    widget_->setAccessibleDescription({});
    new detail::LazyHint(*widget_, std::move(source)); // owned by the widget
}

void TControl::HintSourceChanged() {
    if (auto* lazy = detail::OwnChild<detail::LazyHint>(*widget_)) {
        lazy->Invalidate();
    }
}

void TControl::HideFromScreenReaders() {
    detail::SilenceForScreenReaders(*widget_);
}

} // namespace toolkit
