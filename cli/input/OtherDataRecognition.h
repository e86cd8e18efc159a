#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "decoding/frames/Frame.h"
#include "decoding/printed/ChipIdentifier.h"
#include "input/read/OtherCardData.h"

#include <cstdint>
#include <string_view>

namespace twdecode {

class FrameCandidates;

// The EM4100 ID, the ioProx frame... in ten or sixteen hex digits, when
// `digits` is one: EM4100 only where the line says so (`namedEm`), the others
// by their preambles. `namedIndala`: the line names Indala.
OtherDataKind KindOfHexData(std::string_view digits, std::uint64_t value, bool namedEm,
                            bool namedIndala);

// An EM4100 ID or a UID as the printed-number module knows it.
decoding::ChipIdentifier ChipIdentifierOf(const OtherCardData& data);

// A HID Prox air frame in 24 hex digits (0x1D and 44 Manchester-coded bits):
// the 44 bits, as reader tools print them under their header, or nothing.
bool HidProxAirFrame(std::string_view digits, std::uint64_t& bits);

// What Wiegand readers send for the data: `frame` the likeliest, `others`
// the rest. False when nothing is known of it (Indala: its numbers are
// scrambled in the air frame), the frame then the raw value itself.
// `parityComputed` says whether the parity was computed rather than read.
bool WiegandFramesOf(const OtherCardData& data, const decoding::FormatCatalogue& catalogue,
                     decoding::Frame& frame, FrameCandidates& others, bool& parityComputed);

// An ioProx frame's version, code site and card number.
struct IoProxFields {
    std::uint64_t version = 0;
    std::uint64_t facility = 0;
    std::uint64_t card = 0;
};
IoProxFields IoProxFieldsOf(std::uint64_t frame);

} // namespace twdecode
