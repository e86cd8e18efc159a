#include "decoding/frames/RegionalSeparator.h"

#include <array>
#include <windows.h>

namespace decoding {

// Windows keeps the user's regional format apart from the C locale: the
// locale API gives the separator the user chose in the settings.
std::string ReadRegionalDecimalSeparator() {
    // The longest separator Windows allows is three characters.
    std::array<wchar_t, 8> wide{};
    const int wideLength = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, wide.data(),
                                             static_cast<int>(wide.size()));
    if (wideLength <= 1) {
        return ".";
    }
    std::array<char, 32> utf8{};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength - 1, utf8.data(),
                                             static_cast<int>(utf8.size()), nullptr, nullptr);
    if (length <= 0) {
        return ".";
    }
    return std::string(utf8.data(), static_cast<std::size_t>(length));
}

} // namespace decoding
