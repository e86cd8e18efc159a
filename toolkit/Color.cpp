#include "Color.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace toolkit {

namespace {

// The classic scroll-bar grey: read-only display fields stand out from both
// the white of editable fields and the button face around them.
constexpr QRgb ScrollBarGrey = 0xC8C8C8;

QColor FromPalette(QPalette::ColorRole role) {
    return QGuiApplication::palette().color(QPalette::Active, role);
}

} // namespace

QColor TColor::ToQColor() const {
    switch (system_) {
    case System::ButtonFace:
        return FromPalette(QPalette::Button);
    case System::ScrollBar:
        return QColor(ScrollBarGrey);
    case System::WindowText:
        return FromPalette(QPalette::Text);
    case System::Window:
        return FromPalette(QPalette::Base);
    case System::None:
        break;
    }
    return QColor(static_cast<QRgb>(rgb_));
}

} // namespace toolkit
