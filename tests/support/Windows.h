#pragma once

class QWidget;

namespace toolkit {
class TForm;
}

namespace testsupport {

// Shows the form (its show notification first, as the program does) and makes
// it the active window, so that keys go to its focus widget. False if the
// window never became active.
[[nodiscard]] bool ShowActive(toolkit::TForm& form);

// Clicks into `widget` with the mouse; true if that gave it the focus.
[[nodiscard]] bool FocusByClick(QWidget* widget);

} // namespace testsupport
