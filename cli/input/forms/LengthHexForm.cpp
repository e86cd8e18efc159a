#include "input/forms/LengthHexForm.h"

#include "input/forms/Numbers.h"
#include "output/Utf8Text.h"

namespace twdecode::forms {

namespace {

constexpr std::uint64_t ShortestLoggedLength = 20;
constexpr std::size_t FewestLoggedDigits = 5;

} // namespace

bool LooksLikeLengthHex(std::string_view token) {
    const std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    std::uint64_t length = 0;
    std::string_view digits = token.substr(colon + 1);
    if (HasHexPrefix(digits)) {
        digits.remove_prefix(2);
    }
    return ParseDecimal(token.substr(0, colon), length) && length >= ShortestLoggedLength &&
           digits.size() >= FewestLoggedDigits && ParseHexDigits(digits).valid;
}

bool ParseLengthHex(std::string_view text, CardRead& read, std::string& fault) {
    const std::size_t colon = text.find(':');
    const std::string_view lengthText = text.substr(0, colon);
    std::string_view valueText = text.substr(colon + 1);
    std::uint64_t length = 0;
    if (lengthText.empty()) {
        fault = "longueur manquante avant « : »";
        return false;
    }
    if (!ParseDecimal(lengthText, length)) {
        fault = "longueur " + Quoted(lengthText) + " : pas un nombre décimal";
        return false;
    }
    if (!CheckFrameLength(lengthText, length, decoding::WidestFrameLength, "", fault)) {
        return false;
    }
    // 0b1011 would also read as the hex value B1011: refuse rather than guess.
    // Upper-case 0B is hex as readers print it (34:0BCBC74F2).
    if (valueText.size() > 2 && valueText.starts_with("0b") && OnlyBits(valueText.substr(2))) {
        fault = Quoted(text) + " : hexadécimal attendu après « : » ; des bits s'écrivent sans "
                               "longueur, 0b suivi des bits";
        return false;
    }
    const std::string_view givenValue = valueText;
    if (HasHexPrefix(valueText)) {
        valueText.remove_prefix(2);
    }
    if (valueText.empty()) {
        fault = "valeur hexadécimale manquante après « : »";
        return false;
    }
    const HexValue hex = ParseHexDigits(valueText);
    if (!hex.valid) {
        fault = "valeur " + Quoted(givenValue) + " : pas un nombre hexadécimal";
        return false;
    }
    if (hex.tooWide || hex.value > decoding::LowBits(static_cast<std::int32_t>(length))) {
        fault = "valeur " + Quoted(givenValue) + " : plus de " +
                BitCount(static_cast<long long>(length));
        return false;
    }
    read.form = ReadForm::Hex;
    read.frame = {static_cast<std::int32_t>(length), hex.value};
    return true;
}

} // namespace twdecode::forms
