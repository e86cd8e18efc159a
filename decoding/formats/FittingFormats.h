#pragma once

#include "decoding/formats/FormatCatalogue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace decoding {

// What the window's Wiegand group tells of the frame it decodes, for its
// tooltip and its screen-reader description: the formats of the frame's
// length whose checks all pass, in rank order, one line each with the fields
// the format has ("H10301 : code site 123, numéro de carte 4567"); or a
// sentence saying that none passes, that no known format has that length, or
// that seven bytes cannot hold such a frame.
//
// `cardBits` is the frame as the window holds it ("1" and "0", first bit sent
// first) and `frameLength` the length byte 1 gives; the two differ when that
// length exceeds the bits the bytes carry.
std::string FittingFormatsText(const FormatCatalogue& catalogue, std::string_view cardBits,
                               std::int32_t frameLength);

} // namespace decoding
