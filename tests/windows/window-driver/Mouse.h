#pragma once

#include <windows.h>

// Mouse clicks through the system's input queue (SendInput), at a point of
// the screen.
void Click(POINT point, int times = 1);
// Two clicks within the double-click time.
void DoubleClick(POINT point);
