#include "GroupBox.h"

#include "QtText.h"

#include <QGroupBox>

namespace toolkit {

TGroupBox::TGroupBox(std::string name, TControl& parent)
    : TControl(std::move(name), new QGroupBox(parent.Widget())) {
}

std::string TGroupBox::Caption() const {
    return detail::ToStdString(static_cast<QGroupBox*>(Widget())->title());
}

void TGroupBox::SetCaption(const std::string& caption) {
    static_cast<QGroupBox*>(Widget())->setTitle(detail::ToQString(caption));
}

} // namespace toolkit
