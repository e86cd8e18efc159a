#include "input/forms/LengthHexForm.h"

#include "decoding/frames/Wording.h"
#include "input/forms/Numbers.h"
#include "text/Utf8Text.h"

namespace twdecode::forms {

namespace {

// The first colon, or npos: it comes within a few characters, before which
// the library's search would not have set itself up.
std::size_t FirstColon(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ':') {
            return i;
        }
    }
    return std::string_view::npos;
}

// The usual writing, a length of one or two digits, a colon and up to
// sixteen hex digits without a prefix (26:2F623AE), read in one pass. Any
// other writing is for the general reading and its reasons: false.
bool ReadPlainLengthHex(std::string_view text, decoding::Frame& frame) {
    if (text.size() < 3 || !IsDigit(text[0])) {
        return false;
    }
    std::size_t colon = 1;
    auto length = static_cast<std::int32_t>(text[0] - '0');
    if (text[1] != ':') {
        if (!IsDigit(text[1]) || text[2] != ':') {
            return false;
        }
        colon = 2;
        length = length * 10 + (text[1] - '0');
    }
    const std::string_view digits = text.substr(colon + 1);
    if (length < 1 || length > decoding::WidestFrameLength || digits.empty() ||
        digits.size() > 16 ||
        (digits.size() > 1 && digits[0] == '0' &&
         (digits[1] == 'b' || digits[1] == 'x' || digits[1] == 'X'))) {
        return false;
    }
    std::uint64_t value = 0;
    int wrong = 0; // negative once a character is no hex digit
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        wrong |= digit;
        value = value << 4 | static_cast<std::uint64_t>(digit & 0xF);
    }
    if (wrong < 0 || value > decoding::LowBits(length)) {
        return false;
    }
    frame = {length, value};
    return true;
}

} // namespace

bool ParseLengthHex(std::string_view text, CardRead& read, FaultText fault) {
    if (ReadPlainLengthHex(text, read.frame)) {
        read.form = ReadForm::Hex;
        return true;
    }
    const std::size_t colon = FirstColon(text);
    const std::string_view lengthText = text.substr(0, colon);
    std::string_view valueText = text.substr(colon + 1);
    std::uint64_t length = 0;
    if (lengthText.empty()) {
        return fault.Refuse([&] { return "longueur manquante avant « : »"; });
    }
    if (!ParseDecimal(lengthText, length)) {
        return fault.Refuse(
            [&] { return "longueur " + QuotedInput(lengthText) + " : pas un nombre décimal"; });
    }
    if (!CheckFrameLength(lengthText, length, decoding::WidestFrameLength, "", fault)) {
        return false;
    }
    // 0b1011 would also read as the hex value B1011: refuse rather than guess.
    // Upper-case 0B is hex as readers print it (34:0BCBC74F2).
    if (valueText.size() > 2 && valueText.starts_with("0b") && OnlyBits(valueText.substr(2))) {
        return fault.Refuse([&] {
            return QuotedInput(text) +
                   " : hexadécimal attendu après « : » ; des bits s'écrivent sans "
                   "longueur, 0b suivi des bits";
        });
    }
    const std::string_view givenValue = valueText;
    if (HasHexPrefix(valueText)) {
        valueText.remove_prefix(2);
    }
    if (valueText.empty()) {
        return fault.Refuse([&] { return "valeur hexadécimale manquante après « : »"; });
    }
    const HexValue hex = ParseHexDigits(valueText);
    if (!hex.valid) {
        return fault.Refuse(
            [&] { return "valeur " + QuotedInput(givenValue) + " : pas un nombre hexadécimal"; });
    }
    if (hex.tooWide || hex.value > decoding::LowBits(static_cast<std::int32_t>(length))) {
        return fault.Refuse([&] {
            return "valeur " + QuotedInput(givenValue) + " : plus de " +
                   decoding::BitCount(static_cast<long long>(length));
        });
    }
    read.form = ReadForm::Hex;
    read.frame = {static_cast<std::int32_t>(length), hex.value};
    return true;
}

namespace {

// Leading zero digits a panel may leave out of a frame's value.
constexpr std::size_t DroppedZeros = 2;

// 8:30 reads as an 8-bit frame, but in a log it is a time.
bool LooksLikeTime(std::uint64_t hour, std::string_view minutes) {
    return hour <= 23 && minutes.size() == 2 && minutes[0] >= '0' && minutes[0] <= '5' &&
           IsDigit(minutes[1]);
}

// Where the colon after a length of one or two digits is.
std::size_t ColonAfterLength(std::string_view text) {
    if (text.size() > 1 && text[1] == ':') {
        return 1;
    }
    return text.size() > 2 && text[2] == ':' ? 2 : std::string_view::npos;
}

bool WrittenAsLengthHex(const TextShape& read, const ReadSettings&) {
    return read.colons > 0;
}

// Panels print about as many digits as the frame takes (26:2F623AE, or
// without its leading zeros, 26:F623AE): a count, a ratio or a task number
// (tâche 4012:52058) seldom has that many.
bool LoggedAsLengthHex(const TextShape& word) {
    const std::string_view text = word.text;
    const std::size_t colon = ColonAfterLength(text);
    std::uint64_t length = 0;
    if (word.colons != 1 || colon == std::string_view::npos || text[0] == '0' ||
        !ParseDecimal(text.substr(0, colon), length) ||
        length > static_cast<std::uint64_t>(decoding::WidestFrameLength)) {
        return false;
    }
    std::string_view digits = text.substr(colon + 1);
    if (HasHexPrefix(digits)) {
        digits.remove_prefix(2);
    }
    const std::size_t width = (length + 3) / 4;
    return !digits.empty() && digits.size() <= width && digits.size() + DroppedZeros >= width &&
           !LooksLikeTime(length, digits);
}

bool ParseLengthHexRead(const TextShape& shape, const ReadSettings&, CardRead& read,
                        FaultText fault) {
    return ParseLengthHex(shape.text, read, fault);
}

} // namespace

const FormEntry LengthHexEntry{WrittenAsLengthHex, LoggedAsLengthHex, ParseLengthHexRead,
                               AlwaysARead};

} // namespace twdecode::forms
