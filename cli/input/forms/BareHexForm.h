#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "input/forms/FormEntry.h"
#include "input/read/CardRead.h"

#include <string>
#include <string_view>

namespace twdecode::forms {

// With the reader header (bit 37 set and one sentinel bit at bit N just
// above the frame, for frames of up to 36 bits) the length is the sentinel's
// position: 2006F623AE is the 26-bit frame 2F623AE. Otherwise every length
// the digits allow is tried, from the value's bit length to four bits a
// digit (leading zeros count), and, past 37 bits, the highest one read as a
// start bit; the lengths where a known format or the standard parity is
// correct are kept, the likeliest first by the catalogue's ranking.
bool ParseBareHex(std::string_view text, const decoding::FormatCatalogue& catalogue, CardRead& read,
                  FaultText fault);

// Hex without a length; in a log line, seven hex digits or more: a read by
// its form alone only under the reader header.
extern const FormEntry BareHexEntry;

} // namespace twdecode::forms
