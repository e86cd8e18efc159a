#include "decoding/keypad/KeypadWords.h"

#include "decoding/frames/Wording.h"

namespace decoding {

namespace {

// "bit 2", "bits 1 et 3", "bits 1, 2 et 4": the frame positions that break
// the complement, named as a wrong parity bit is.
void AppendWrongComplement(std::string& out, const KeyReading& key) {
    int count = 0;
    for (std::int32_t position = 1; position <= 4; ++position) {
        count += key.WrongAt(position) ? 1 : 0;
    }
    out += count == 1 ? "complément incorrect : bit " : "complément incorrect : bits ";
    int written = 0;
    for (std::int32_t position = 1; position <= 4; ++position) {
        if (!key.WrongAt(position)) {
            continue;
        }
        out += ListSeparator(static_cast<std::size_t>(written), static_cast<std::size_t>(count));
        out += static_cast<char>('0' + position);
        ++written;
    }
}

void AppendCodeBits(std::string& out, unsigned code) {
    for (int bit = 3; bit >= 0; --bit) {
        out += ((code >> bit) & 1U) != 0 ? '1' : '0';
    }
}

} // namespace

void AppendKeyText(std::string& out, const KeyReading& key) {
    const std::optional<char> codeKey = KeyOfCode(key.code);
    if (const std::optional<char> pressed = key.Key()) {
        out += *pressed;
    } else {
        out += "aucune";
    }
    out += key.length == LongKeyLength ? " (trame de 8 bits" : " (trame de 4 bits";
    if (!key.ComplementChecked()) {
        out += codeKey ? ", rien à vérifier" : "";
    } else if (key.ComplementCorrect()) {
        out += ", complément correct";
    } else {
        out += ", ";
        AppendWrongComplement(out, key);
        if (codeKey) {
            out += " ; le quartet bas dirait ";
            out += *codeKey;
        }
    }
    if (!codeKey) {
        out += key.ComplementCorrect() ? " : " : " ; ";
        AppendCodeBits(out, key.code);
        out += " n'est le code d'aucune touche";
    }
    out += ')';
}

void AppendBinaryPinText(std::string& out, const PinReading& pin) {
    if (pin.BinaryIsReaderError()) {
        out += "aucun : 65535 est la valeur d'erreur du lecteur";
    } else {
        out += std::to_string(pin.binary.value_or(0));
    }
    out += " (binaire, code site 0)";
}

void AppendBcdPinText(std::string& out, const PinReading& pin) {
    out += pin.Bcd();
    out += " (BCD)";
}

} // namespace decoding
