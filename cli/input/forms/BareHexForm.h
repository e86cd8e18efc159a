#pragma once

#include "decoding/FormatCatalogue.h"
#include "input/CardRead.h"

#include <string>
#include <string_view>

namespace twdecode::forms {

// Hex without a length, as reader tools and card dumps print it: 2F623AE or
// 0x2F623AE. A bare number of decimal digits is not hex: it needs the 0x
// prefix or one letter.
bool LooksLikeBareHex(std::string_view text);

// With the reader header (bit 37 set and one sentinel bit at bit N just
// above the frame, for frames of up to 36 bits) the length is the sentinel's
// position: 2006F623AE is the 26-bit frame 2F623AE. Otherwise every length
// the digits allow is tried, from the value's bit length to four bits a
// digit (leading zeros count), and, past 37 bits, the highest one read as a
// start bit; the lengths where a known format or the standard parity is
// correct are kept, the likeliest first by the catalogue's ranking.
bool ParseBareHex(std::string_view text, const decoding::FormatCatalogue& catalogue, CardRead& read,
                  std::string& fault);

// Inside a log line: at least seven hex digits, and with neither 0x nor a
// decimal digit a word (a door name, "defaced") is not taken for a read.
bool LooksLikeLoggedHex(std::string_view token);

} // namespace twdecode::forms
