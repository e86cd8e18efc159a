#pragma once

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
