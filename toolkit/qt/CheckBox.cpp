#include "toolkit/CheckBox.h"

#include "QtAccess.h"
#include "QtNative.h"
#include "QtText.h"

#include <QCheckBox>

namespace toolkit {

namespace {

QCheckBox* CheckBoxOf(const TControl& control) {
    return static_cast<QCheckBox*>(Widget(control));
}

} // namespace

TCheckBox::TCheckBox(std::string name, TControl& parent)
    : TControl(std::move(name), detail::NativeFor(new QCheckBox(Widget(parent)))) {
    // toggled, not clicked: a state set by code must notify as a click does,
    // and only when the state really changes.
    QObject::connect(CheckBoxOf(*this), &QCheckBox::toggled, Widget(*this),
                     [this](bool checked) { StateShown(checked); });
}

bool TCheckBox::Checked() const {
    return CheckBoxOf(*this)->isChecked();
}

void TCheckBox::ShowChecked(bool checked) {
    CheckBoxOf(*this)->setChecked(checked);
}

void TCheckBox::SetCaption(const std::string& caption) {
    CheckBoxOf(*this)->setText(detail::ToQString(caption));
}

} // namespace toolkit
