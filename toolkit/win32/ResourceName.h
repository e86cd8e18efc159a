#pragma once

#include <string>

namespace toolkit::detail {

// The name under which a picture the program embeds is compiled into its
// resources: the path the layout names it by (":/ui/logo.xpm"), without the
// leading ":/", in capitals, with every other character that is not a letter
// or a digit made an underscore ("UI_LOGO_XPM").
inline std::wstring ResourceName(const std::string& resourcePath) {
    std::string path = resourcePath;
    if (path.starts_with(":/")) {
        path.erase(0, 2);
    }
    std::wstring name;
    for (const char c : path) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        name += (letter || digit) ? static_cast<wchar_t>(upper) : L'_';
    }
    return name;
}

} // namespace toolkit::detail
