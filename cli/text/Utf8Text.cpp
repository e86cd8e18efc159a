#include "text/Utf8Text.h"

#include <algorithm>

namespace twdecode {

namespace {

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

} // namespace

namespace {

// How far the character at the front of `text` goes: its length when it is
// a valid character, else 0 with the count of its bytes that fit before the
// one that breaks it.
struct CharacterScan {
    std::size_t length = 0;
    std::size_t fitting = 0;
};

CharacterScan ScanCharacter(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {1, 1};
    }
    // The shortest form only, no surrogates, nothing above U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {0, 0};
    }
    if (text.size() < 2) {
        return {0, 1};
    }
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) {
        return {0, 1};
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i]))) {
            return {0, i};
        }
    }
    return {length, length};
}

} // namespace

std::size_t Utf8CharacterLength(std::string_view text) {
    return ScanCharacter(text).length;
}

std::optional<std::size_t> FirstNonUtf8Byte(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const CharacterScan scan = ScanCharacter(text.substr(offset));
        if (scan.length == 0) {
            return offset + scan.fitting;
        }
        offset += scan.length;
    }
    return std::nullopt;
}

std::string_view ByteEscape(unsigned char byte, char (&room)[4]) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    room[0] = '\\';
    room[1] = 'x';
    room[2] = Digits[byte >> 4];
    room[3] = Digits[byte & 0xFU];
    return {room, 4};
}

std::string EscapedUtf8(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    while (!text.empty()) {
        std::size_t length = Utf8CharacterLength(text);
        if (length == 0) {
            char room[4];
            escaped += ByteEscape(static_cast<unsigned char>(text[0]), room);
            length = 1;
        } else {
            escaped += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return escaped;
}

std::string QuotedInput(std::string_view text) {
    std::size_t shown = std::min<std::size_t>(text.size(), 24);
    while (shown < text.size() && shown > 0 &&
           IsContinuation(static_cast<unsigned char>(text[shown]))) {
        --shown; // never cut a UTF-8 character in two
    }
    std::string quoted = "« ";
    for (char c : EscapedUtf8(text.substr(0, shown))) {
        const auto byte = static_cast<unsigned char>(c);
        quoted += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    if (text.size() > shown) {
        quoted += "…";
    }
    quoted += " »";
    return quoted;
}

} // namespace twdecode
