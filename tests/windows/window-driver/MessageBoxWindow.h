#pragma once

#include <string>
#include <windows.h>

// A message box of the program: its own dialog, a top-level window with its
// text in a static control and its buttons as button controls.

// The box's text, the static controls' texts joined by line breaks.
std::string MessageOf(HWND box);
// The button captioned caption ("OK"), a mnemonic's & aside; throws
// StepFailure when the box has none.
HWND ButtonOf(HWND box, const std::string& caption);
