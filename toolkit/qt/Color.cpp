#include "LightPalette.h"
#include "QtAccess.h"

#include <QColor>
#include <QPalette>

namespace toolkit {

namespace {

// The classic scroll-bar grey: read-only display fields stand out from both
// the white of editable fields and the button face around them.
constexpr QRgb ScrollBarGrey = 0xC8C8C8;

// The windows keep a light palette whatever the desktop's scheme, so the
// system colours are taken from that palette, not from the desktop's.
QColor FromPalette(QPalette::ColorRole role) {
    return detail::LightPalette().color(QPalette::Active, role);
}

} // namespace

QColor ToQColor(TColor color) {
    switch (color.SystemColor()) {
    case TColor::System::ButtonFace:
        return FromPalette(QPalette::Button);
    case TColor::System::ScrollBar:
        return QColor(ScrollBarGrey);
    case TColor::System::WindowText:
        return FromPalette(QPalette::Text);
    case TColor::System::Window:
        return FromPalette(QPalette::Base);
    case TColor::System::None:
        break;
    }
    return QColor(static_cast<QRgb>(color.Rgb24()));
}

} // namespace toolkit
