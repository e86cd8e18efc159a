#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "input/forms/FormEntry.h"
#include "input/read/CardRead.h"
#include "options/Options.h"

#include <string>
#include <string_view>

namespace twdecode::forms {

// A keyboard reader's decimal number, read as --decimal says:
// - a length N (--decimal 26): the number is the N - 2 data bits of an N-bit
//   frame, whose standard parity bits are computed (8065495 is H10301
//   facility 123, card 4567);
// - the 8-digit form facility x 100000 + card number (--decimal 3+5):
//   12304567 is code site 123, card 4567, one frame for every format of the
//   catalogue that holds exactly these two values, in its standing order.
// The parity of these frames is computed, not read: the read says so.
bool ParseDecimalRead(std::string_view text, const DecimalReading& reading,
                      const decoding::FormatCatalogue& catalogue, CardRead& read, FaultText fault);

// A keyboard reader's decimal number, under --decimal only; never looked for
// in a log line, where numbers are counts and codes.
extern const FormEntry DecimalEntry;

} // namespace twdecode::forms
