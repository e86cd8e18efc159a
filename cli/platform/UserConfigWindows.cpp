#include "platform/UserConfig.h"

#include <string_view>

namespace twdecode::platform {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// C:\dossier, C:/dossier or \\serveur\partage: a path that does not depend
// on the current folder or drive.
bool IsAbsolute(std::string_view path) {
    const bool driveLetter = path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]);
    const bool network = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
    return driveLetter || network;
}

std::string Under(std::string folder) {
    if (!IsSeparator(folder.back())) {
        folder += '\\';
    }
    return folder + "tarvelwiegand\\formats.toml";
}

} // namespace

const char* UserSettingsVariable() {
    return "APPDATA";
}

std::optional<std::string> UserFormatFile(const std::optional<std::string>& xdgConfigHome,
                                          const std::optional<std::string>& settingsFolder) {
    // XDG_CONFIG_HOME is rare on Windows, but a user who set it (to share
    // settings with Unix tools) expects it to win, as on Linux.
    if (xdgConfigHome && IsAbsolute(*xdgConfigHome)) {
        return Under(*xdgConfigHome);
    }
    if (settingsFolder) {
        return Under(*settingsFolder);
    }
    return std::nullopt;
}

} // namespace twdecode::platform
