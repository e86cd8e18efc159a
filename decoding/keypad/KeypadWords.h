#pragma once

#include "decoding/keypad/KeypadKey.h"
#include "decoding/keypad/KeypadPin.h"

#include <string>

namespace decoding {

// The French the window and twdecode both give for keys and PINs, appended
// to `out` so that a caller may keep one text's storage from read to read.

// "5 (trame de 8 bits, complément correct)", "5 (trame de 4 bits, rien à
// vérifier)", or why the frame is no key: "aucune (trame de 8 bits,
// complément incorrect : bit 2 ; le quartet bas dirait 5)".
void AppendKeyText(std::string& out, const KeyReading& key);

// "1234 (binaire, code site 0)", or for the reader's error value "aucun :
// 65535 est la valeur d'erreur du lecteur (binaire, code site 0)". Only for
// a reading with a binary value.
void AppendBinaryPinText(std::string& out, const PinReading& pin);

// "12345 (BCD)". Only for a reading with BCD digits.
void AppendBcdPinText(std::string& out, const PinReading& pin);

} // namespace decoding
