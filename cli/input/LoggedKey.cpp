#include "input/LoggedKey.h"

#include "decoding/keypad/KeypadKey.h"
#include "input/ReadLabels.h"
#include "input/forms/Numbers.h"

namespace twdecode {

namespace {

// The length an "8-bit", "8-bits", "8bit" or "4-bit" word states, or 0.
std::int32_t StatedKeyLength(std::string_view word) {
    if (word.empty() || (word[0] != '4' && word[0] != '8')) {
        return 0;
    }
    std::string_view unit = word.substr(1);
    if (unit.starts_with('-')) {
        unit.remove_prefix(1);
    }
    return unit == "bit" || unit == "bits" ? word[0] - '0' : 0;
}

} // namespace

bool ReadLoggedKey(std::string_view word, std::string_view previous, std::string_view earlier,
                   CardRead& read) {
    // Most words are longer than a key's value: one look rules them out.
    if (word.size() > 4 || previous.empty()) {
        return false;
    }
    // "8-bit a5", or "8-bit value: a5" with a word naming a read between.
    std::int32_t length = StatedKeyLength(previous);
    if (length == 0) {
        length = StatedKeyLength(earlier);
        if (length == 0 || KindOfLabel(previous, earlier) != LabelKind::NamesARead) {
            return false;
        }
    }
    std::string_view digits = word;
    if (forms::HasHexPrefix(digits)) {
        digits.remove_prefix(2);
    }
    if (length == 0 || digits.empty() || digits.size() > 2) {
        return false;
    }
    const forms::HexValue hex = forms::ParseHexDigits(digits);
    if (!hex.valid || hex.value > decoding::LowBits(length)) {
        return false;
    }
    read.Reset();
    read.form = ReadForm::Hex;
    read.frame = {length, hex.value};
    return true;
}

} // namespace twdecode
