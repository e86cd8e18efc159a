#pragma once

namespace toolkit {

class TForm;

// Keeps the live window above all others, or returns it to the normal order,
// without moving, resizing, hiding or re-creating it.
void SetTopmost(TForm& form, bool topmost);

// Whether the desktop lets a program keep its window above the others at all.
// A native Wayland window cannot: Wayland leaves the order of windows to the
// compositor alone, so SetTopmost changes nothing there. X11 desktops allow
// it, and so do Wayland desktops for windows that go through XWayland.
bool DesktopAllowsTopmost();

// Injects one plain Tab key press into this application's own input, handled
// right after the key being processed and before any key after it: the focus
// moves to the next tab stop. It goes forward whatever modifiers are held,
// since they were needed to type the key that injects it (the full stop is
// Shift+; on a French keyboard), not meant for the Tab; a Tab the user presses
// still goes backward with Shift. Nothing is sent to other programs.
void InjectTabKeyPress();

} // namespace toolkit
