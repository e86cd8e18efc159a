#pragma once

class QPalette;
class QWidget;

namespace toolkit::detail {

// Keeps `window` and everything in it on the light colours the layouts are
// drawn for, whatever colour scheme the desktop has (a dark one included).
//
// The layouts fix some colours (silver and grey display fields, a red banner, a
// blue logo, black bars) and take the rest from the system (window face, text).
// Those fixed colours only read well on a light face with dark text: on a dark
// scheme the fields would show light text on their light backgrounds and the
// black bars would vanish into the face. A light window keeps every colour of
// the layout and its contrast, where recolouring the fixed controls for a dark
// face would change the layout's own colours.
void KeepLightPalette(QWidget& window);

// Those light colours, which the system colours of a layout resolve to.
QPalette LightPalette();

} // namespace toolkit::detail
