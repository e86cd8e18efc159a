#pragma once

class QWidget;

namespace toolkit::detail {

// Keeps `widget` out of what a screen reader announces: it reports no name, no
// focus and no visibility through the accessibility interface, so readers pass
// over it. For decoration (bars, lines, dot rows) and for controls the user
// can never see.
void SilenceForScreenReaders(QWidget& widget);

} // namespace toolkit::detail
