#include "LightPalette.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace toolkit::detail {

namespace {

// The application runs on the Fusion style, whose standard palette is Qt's
// plain light scheme (the one a desktop without a scheme of its own gets).
// Every role is set explicitly, so none of them falls back to the desktop's
// palette for this window or its children.
QPalette PinnedLightPalette() {
    QPalette palette = QApplication::style()->standardPalette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r != QPalette::NoRole) {
                palette.setBrush(g, r, palette.brush(g, r));
            }
        }
    }
    return palette;
}

} // namespace

QPalette LightPalette() {
    // Built once: every control with a system colour asks for it.
    static const QPalette light = PinnedLightPalette();
    return light;
}

void KeepLightPalette(QWidget& window) {
    window.setPalette(LightPalette());
}

} // namespace toolkit::detail
