#pragma once

// The Qt objects behind the controls, for the Qt implementation itself and for
// the tests that drive or inspect the real widgets. The window's code never
// reaches below the controls.

#include "toolkit/Color.h"

class QAbstractButton;
class QColor;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace toolkit {

class TControl;
class TEdit;
class TPageControl;
class TUpDown;

QWidget* Widget(const TControl& control);
QLineEdit* LineEdit(const TEdit& edit);
QTabWidget* TabWidget(const TPageControl& pageControl);
QAbstractButton* UpButton(const TUpDown& upDown);
QAbstractButton* DownButton(const TUpDown& upDown);
QColor ToQColor(TColor color);

} // namespace toolkit
