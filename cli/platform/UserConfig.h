#pragma once

#include <optional>
#include <string>

namespace twdecode::platform {

// The environment variable that names the folder of the user's own settings
// files: HOME (whose .config folder holds them) on POSIX, APPDATA on Windows.
const char* UserSettingsVariable();

// The user's own format file, tarvelwiegand/formats.toml, under
// XDG_CONFIG_HOME when it is set to an absolute path, else under the folder
// of UserSettingsVariable(); none when neither is set.
std::optional<std::string> UserFormatFile(const std::optional<std::string>& xdgConfigHome,
                                          const std::optional<std::string>& settingsFolder);

} // namespace twdecode::platform
