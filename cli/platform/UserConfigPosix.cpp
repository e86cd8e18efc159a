#include "platform/UserConfig.h"

#include <string_view>

namespace twdecode::platform {

const char* UserSettingsVariable() {
    return "HOME";
}

std::optional<std::string> UserFormatFile(const std::optional<std::string>& xdgConfigHome,
                                          const std::optional<std::string>& settingsFolder) {
    constexpr std::string_view Path = "/tarvelwiegand/formats.toml";
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory
    // rules say.
    if (xdgConfigHome && xdgConfigHome->front() == '/') {
        return *xdgConfigHome + std::string(Path);
    }
    if (settingsFolder) {
        return *settingsFolder + "/.config" + std::string(Path);
    }
    return std::nullopt;
}

} // namespace twdecode::platform
