#pragma once

#include <string>

namespace toolkit::detail {

// The variables of the desktop session that decide which of Qt's window-system
// plugins opens the window. An empty value stands for an unset variable.
struct SessionVariables {
    std::string qtPlatform;     // QT_QPA_PLATFORM: the user's own choice
    std::string display;        // DISPLAY: an X server, native or XWayland
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string sessionType;    // XDG_SESSION_TYPE
};

// The platform plugins to ask Qt for in this session, in order of preference,
// or an empty text to leave Qt's own choice.
//
// Qt 6 opens a native Wayland window whenever the session says it is Wayland,
// even where XWayland offers X as well; but Wayland lets no program keep its
// window above the others or place it in the middle of the screen. Where X is
// offered, the window therefore goes through it ("xcb"), where the desktop's
// compositor honours both as on an X11 desktop. Wayland stays second, for an
// X server that cannot be reached. A platform the user chose always wins.
std::string PlatformFor(const SessionVariables& session);

SessionVariables CurrentSessionVariables();

// Makes Qt open the window on the platform PlatformFor chooses, through
// QT_QPA_PLATFORM; to be called before the Qt application is created. The
// command line handed to Qt stays untouched.
void ChoosePlatform();

} // namespace toolkit::detail
