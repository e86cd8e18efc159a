/*
 * Recognises one line of input as a card read and turns it into bytes and a frame, or into a
 * French reason for refusing it. ParseLine trims the line, skips blanks and comments, then picks
 * one of three parsers from the marks it finds: full stops, a 0b prefix or a colon. The parsers
 * share the decimal and length checks, and each stops at its first fault. They may have filled
 * part of the CardRead by then, so its content counts only when the result is LineKind::Read.
 */
#include "ReadParser.h"

#include <algorithm>
#include <cstdint>

namespace twdecode {

namespace {

using decoding::LargestFrameLength;

// A line feed is not in this set, so lines must be split before they are trimmed.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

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

// Offending input shown in a message: short, on one line, nothing that could
// drive a terminal.
std::string Quoted(std::string_view text) {
    std::size_t shown = std::min<std::size_t>(text.size(), 24);
    while (shown < text.size() && (static_cast<unsigned char>(text[shown]) & 0xC0U) == 0x80U) {
        --shown; // never cut a UTF-8 character in two
    }
    std::string quoted = "« ";
    for (const char c : text.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes and DEL become '?'; bytes from 0x80 up pass, so accented letters survive.
        quoted += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    if (text.size() > shown) {
        quoted += "…";
    }
    quoted += " »";
    return quoted;
}

// Decimal digits only; the value saturates, so a long number still reads as
// too large instead of wrapping round.
bool ParseDecimal(std::string_view text, std::uint32_t& value) {
    if (text.empty()) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) {
            return false;
        }
        // The cap also keeps the sum in range: at most 100000 * 10 + 9 is computed before it is
        // cut back. 100000 lies above both limits tested later, 48 and 255. The loop goes on after
        // the cap, so a stray letter further along is still refused.
        value = std::min<std::uint32_t>(value * 10 + static_cast<std::uint32_t>(c - '0'), 100000);
    }
    return true;
}

bool CheckLength(std::string_view lengthText, std::uint32_t length, std::string& fault) {
    if (length == 0) {
        fault = "longueur 0 : au moins 1 bit";
        return false;
    }
    if (length > LargestFrameLength) {
        // The text as typed is shown, because the number may have been capped.
        fault = "longueur " + std::string(lengthText) + " : au plus 48 bits dans sept octets";
        return false;
    }
    return true;
}

bool ParseSevenBytes(std::string_view text, std::size_t dots, Job mode, CardRead& read,
                     std::string& fault) {
    // This count must be that of the full stops in text: it keeps field within the array below,
    // where six stops fill entries 0 to 5 and the remainder becomes entry 6.
    if (dots != 6) {
        fault =
            "sept octets séparés par des points attendus, " + std::to_string(dots + 1) + " trouvés";
        return false;
    }
    std::string_view byteTexts[7];
    std::size_t start = 0;
    std::size_t field = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.') {
            byteTexts[field++] = text.substr(start, i - start);
            start = i + 1;
        }
    }
    byteTexts[6] = text.substr(start);
    for (std::size_t i = 0; i < 7; ++i) {
        std::uint32_t value = 0;
        if (byteTexts[i].empty()) {
            fault = "octet " + std::to_string(i + 1) + " : vide";
            return false;
        }
        if (!ParseDecimal(byteTexts[i], value)) {
            fault = "octet " + std::to_string(i + 1) + " : " + Quoted(byteTexts[i]) +
                    " n'est pas un nombre décimal";
            return false;
        }
        if (value > 255) {
            fault = "octet " + std::to_string(i + 1) + " : " + std::string(byteTexts[i]) +
                    " dépasse 255";
            return false;
        }
        read.bytes[i] = static_cast<std::uint8_t>(value);
    }
    read.form = ReadForm::SevenBytes;
    // In a magnetic read the first byte is not checked as a length. read.frame is left as it was.
    if (mode == Job::Magnetic) {
        return true;
    }
    if (!CheckLength(byteTexts[0], read.bytes[0], fault)) {
        return false;
    }
    read.frame = decoding::FrameOf(read.bytes);
    // A strict batch tool refuses what the window silently ignores: bits
    // after the frame mean the length or the bytes are wrong.
    const std::uint64_t afterFrame = decoding::LowBits(LargestFrameLength - read.frame.length);
    // Byte 6 holds the start of the frame and byte 1 its end. For 26 bits the mask has 22 ones:
    // all of bytes 1 and 2, and the low six bits of byte 3. So 26.0.0.128.235.136.189 passes,
    // since 128 has none of those six, while 129 in that place is refused.
    for (std::size_t i = 6; i >= 1; --i) {
        const auto afterInByte = static_cast<std::uint8_t>(afterFrame >> (8 * (i - 1)));
        if ((read.bytes[i] & afterInByte) != 0) {
            fault = "octet " + std::to_string(i + 1) + " : " + std::string(byteTexts[i]) +
                    " porte des bits après la fin de la trame de " + std::to_string(read.bytes[0]) +
                    " bits";
            return false;
        }
    }
    return true;
}

bool ParseHex(std::string_view text, CardRead& read, std::string& fault) {
    // ParseLine calls this only when the text has a colon, so find succeeds. A second colon falls
    // into the value and is refused there as no hex digit.
    const std::size_t colon = text.find(':');
    const std::string_view lengthText = text.substr(0, colon);
    std::string_view valueText = text.substr(colon + 1);
    std::uint32_t length = 0;
    if (lengthText.empty()) {
        fault = "longueur manquante avant « : »";
        return false;
    }
    if (!ParseDecimal(lengthText, length)) {
        fault = "longueur " + Quoted(lengthText) + " : pas un nombre décimal";
        return false;
    }
    if (!CheckLength(lengthText, length, fault)) {
        return false;
    }
    // Messages quote the value with its 0x, as it was typed.
    const std::string_view givenValue = valueText;
    if (valueText.starts_with("0x") || valueText.starts_with("0X")) {
        valueText.remove_prefix(2);
    }
    if (valueText.empty()) {
        fault = "valeur hexadécimale manquante après « : »";
        return false;
    }
    std::uint64_t value = 0;
    bool tooWide = false;
    for (const char c : valueText) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            fault = "valeur " + Quoted(givenValue) + " : pas un nombre hexadécimal";
            return false;
        }
        // The top four bits are tested before the shift drops them. Leading zeros are therefore
        // harmless however many there are, and an overflow is remembered even if the final value
        // looks small.
        tooWide = tooWide || (value >> 60) != 0;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    // With length 26 the largest value is 3FFFFFF: 2F623AE fits and 4000000 does not.
    if (tooWide || value > decoding::LowBits(static_cast<std::int32_t>(length))) {
        fault = "valeur " + Quoted(givenValue) + " : plus de " + std::to_string(length) + " bits";
        return false;
    }
    read.form = ReadForm::Hex;
    read.frame = {static_cast<std::int32_t>(length), value};
    read.bytes = decoding::SevenBytesOf(read.frame);
    return true;
}

bool ParseBits(std::string_view text, CardRead& read, std::string& fault) {
    const std::string_view bits = text.substr(2);
    if (bits.empty()) {
        fault = "aucun bit après 0b";
        return false;
    }
    std::uint64_t value = 0;
    bool binary = true;
    for (const char c : bits) {
        // Characters below '0' wrap to large numbers, '/' to 255 for instance, so the single test
        // against 1 refuses them as well.
        const auto digit = static_cast<unsigned char>(c - '0');
        binary = binary && digit <= 1;
        value = (value << 1) | digit;
    }
    // Until this check and the length check have passed, value may hold stray or lost bits and
    // must not be used.
    if (!binary) {
        fault = Quoted(text) + " : seuls 0 et 1 suivent 0b";
        return false;
    }
    if (bits.size() > LargestFrameLength) {
        fault = "longueur " + std::to_string(bits.size()) + " : au plus 48 bits dans sept octets";
        return false;
    }
    read.form = ReadForm::Bits;
    read.frame = {static_cast<std::int32_t>(bits.size()), value};
    read.bytes = decoding::SevenBytesOf(read.frame);
    return true;
}

} // namespace

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && IsBlank(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

LineKind ParseLine(std::string_view line, Job mode, CardRead& read, std::string& fault) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == '#') {
        return LineKind::Skipped;
    }
    // One look at the line tells its form.
    std::size_t dots = 0;
    bool colon = false;
    for (const char c : text) {
        dots += c == '.' ? 1 : 0;
        colon = colon || c == ':';
    }
    bool parsed = false;
    // The order of the tests matters: any full stop makes the line a seven-byte read, even beside
    // a colon, and 0b is tried before the colon. A magnetic job accepts only the first form.
    if (dots > 0) {
        parsed = ParseSevenBytes(text, dots, mode, read, fault);
    } else if (mode == Job::Magnetic) {
        fault = "une lecture magnétique s'écrit en sept octets : 67.33.9.135.101.67.33";
        return LineKind::Invalid;
    } else if (text.starts_with("0b") || text.starts_with("0B")) {
        parsed = ParseBits(text, read, fault);
    } else if (colon) {
        parsed = ParseHex(text, read, fault);
    } else {
        fault = Quoted(text) + " : forme inconnue ; attendu sept octets (26.0.0.128.235.136.189), "
                               "longueur:hex (26:2F623AE) ou 0b suivi des bits";
    }
    return parsed ? LineKind::Read : LineKind::Invalid;
}

} // namespace twdecode
