#include "PlatformChoice.h"

#include <cstdlib>

namespace toolkit::detail {

namespace {

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Qt itself takes the session for Wayland on either sign.
bool QtWouldChooseWayland(const SessionVariables& session) {
    return !session.waylandDisplay.empty() || session.sessionType == "wayland";
}

} // namespace

std::string PlatformFor(const SessionVariables& session) {
    if (!session.qtPlatform.empty() || session.display.empty() || !QtWouldChooseWayland(session)) {
        return {};
    }
    return "xcb;wayland";
}

SessionVariables CurrentSessionVariables() {
    return {Variable(kPlatformVariable), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
            Variable("XDG_SESSION_TYPE")};
}

void ChoosePlatform() {
    const std::string platform = PlatformFor(CurrentSessionVariables());
    if (!platform.empty()) {
        setenv(kPlatformVariable, platform.c_str(), 1);
    }
}

} // namespace toolkit::detail
