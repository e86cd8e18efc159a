#pragma once

// The character classes every read form is written in.

namespace twdecode::forms {

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of every character as a hex digit, -1 for a character that is
// none: hex reads are parsed a digit at a time, a lookup instead of three
// range tests.
struct HexDigitValues {
    signed char of[256]{};

    constexpr HexDigitValues() {
        for (int c = 0; c < 256; ++c) {
            of[c] = c >= '0' && c <= '9'   ? static_cast<signed char>(c - '0')
                    : c >= 'a' && c <= 'f' ? static_cast<signed char>(c - 'a' + 10)
                    : c >= 'A' && c <= 'F' ? static_cast<signed char>(c - 'A' + 10)
                                           : static_cast<signed char>(-1);
        }
    }
};

inline constexpr HexDigitValues HexDigits;

// 0 to 15 for a hex digit of either case, -1 for anything else.
constexpr int HexDigitValue(char c) {
    return HexDigits.of[static_cast<unsigned char>(c)];
}

constexpr bool IsHexDigit(char c) {
    return HexDigitValue(c) >= 0;
}

// Classes of the characters that tell a read's form, looked up in one step
// per character: a read is scanned once, and a million lines are read each
// second.
enum CharacterClass : unsigned char {
    BinaryDigit = 1,  // 0 and 1
    DecimalDigit = 2, // 2 to 9
    HexLetter = 4,    // a to f, either case
    BlankCharacter = 8,
    Punctuation = 16, // '.' and ',', between the bytes of seven bytes
    Colon = 32,
    Hash = 64,
    OtherCharacter = 128,
};

inline constexpr unsigned char AnyDigit = BinaryDigit | DecimalDigit;
inline constexpr unsigned char AnyHexDigit = AnyDigit | HexLetter;
inline constexpr unsigned char ByteSeparator = BlankCharacter | Punctuation;

struct CharacterClasses {
    unsigned char of[256]{};

    constexpr CharacterClasses() {
        for (int c = 0; c < 256; ++c) {
            of[c] = c == '0' || c == '1'                               ? BinaryDigit
                    : c >= '2' && c <= '9'                             ? DecimalDigit
                    : (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ? HexLetter
                                                                       : OtherCharacter;
        }
        for (const char c : {' ', '\t', '\r', '\v', '\f'}) {
            of[static_cast<unsigned char>(c)] = BlankCharacter;
        }
        of[static_cast<unsigned char>('.')] = Punctuation;
        of[static_cast<unsigned char>(',')] = Punctuation;
        of[static_cast<unsigned char>(':')] = Colon;
        of[static_cast<unsigned char>('#')] = Hash;
    }
};

inline constexpr CharacterClasses Classes;

constexpr unsigned char ClassOf(char c) {
    return Classes.of[static_cast<unsigned char>(c)];
}

// Whether every class in `seen` is one of `allowed` (true for none seen).
constexpr bool OnlyOf(unsigned char seen, unsigned char allowed) {
    return (seen & ~allowed) == 0;
}

// A non-breaking space (U+00A0) in UTF-8, which word processors and some
// terminals put where a space was meant.
inline constexpr char NonBreakingSpace[] = "\xC2\xA0";

} // namespace twdecode::forms
