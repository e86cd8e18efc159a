/*
 * Converts between UTF-8 and UTF-16 by calling Win32 twice: the first call measures, the second
 * fills a string of exactly that length.
 */
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

// Texts cross between the controls (UTF-8) and Win32 (UTF-16) here.
namespace toolkit::detail {

inline std::wstring Widen(std::string_view text) {
    // The conversion call treats a length of zero as an error, so empty text never reaches it.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // An explicit size means that no terminator is needed or counted.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

inline std::string Narrow(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

// The whole text of a window.
inline std::wstring WindowText(HWND window) {
    // One unit more for the null GetWindowTextW writes; the resize then keeps only what was really
    // copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace toolkit::detail
