#pragma once

#include <string>
#include <string_view>

// Keys through the system's input queue (SendInput), as a keyboard sends
// them: they reach the window in front only.

// One key named as in the table (Tab, Escape, Return, BackSpace, Delete,
// Home, End, Left, Right), optionally after "shift+"; throws StepFailure for
// a name it does not know.
void PressKey(std::string_view name);
// Each character as its key, with the pause of a person typing between keys.
void TypeText(std::wstring_view text);
// Every key at once, as a keyboard reader sends a read.
void TypeBurst(std::wstring_view text);
// Digits and full stops on the numeric keypad, every key at once; throws
// StepFailure for any other character.
void TypeOnKeypad(std::wstring_view text);

// The keyboard layout the keys are typed with, as the scenarios name layouts
// (us, fr): TW_KEYBOARD_LAYOUT, us when not set.
std::string KeyboardLayout();
