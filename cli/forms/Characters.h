#pragma once

// The character classes every read form is written in.

namespace twdecode::forms {

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// 0 to 15 for a hex digit of either case, -1 for anything else.
constexpr int HexDigitValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

constexpr bool IsHexDigit(char c) {
    return HexDigitValue(c) >= 0;
}

// Classes of the characters that tell a read's form, looked up in one step
// per character: a line is scanned once, and a million lines are read each
// second.
enum CharacterClass : unsigned char {
    BlankCharacter = 1,
    ByteSeparator = 2, // '.', ',' or a blank
    Colon = 4,
    Hash = 8,
};

struct CharacterClasses {
    unsigned char of[256]{};

    constexpr CharacterClasses() {
        for (const char c : {' ', '\t', '\r', '\v', '\f'}) {
            of[static_cast<unsigned char>(c)] = BlankCharacter | ByteSeparator;
        }
        of[static_cast<unsigned char>('.')] = ByteSeparator;
        of[static_cast<unsigned char>(',')] = ByteSeparator;
        of[static_cast<unsigned char>(':')] = Colon;
        of[static_cast<unsigned char>('#')] = Hash;
    }
};

inline constexpr CharacterClasses Classes;

constexpr unsigned char ClassOf(char c) {
    return Classes.of[static_cast<unsigned char>(c)];
}

} // namespace twdecode::forms
