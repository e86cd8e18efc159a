#pragma once

#include "decoding/FormatCatalogue.h"
#include "decoding/Frame.h"

#include <cstdint>
#include <string_view>

namespace twdecode {

class FrameCandidates;

// Values that are no Wiegand frame though tools print them where a read
// stands: a 125 kHz tag's own number or air frame, or a 13.56 MHz card's UID.
// A Wiegand reader sends something else for them; what it sends is shown,
// but no format of it is ever more than possible.
enum class OtherDataKind {
    None,
    Em4100,  // ten hex digits: a version byte and 32 bits
    IoProx,  // 64-bit Kantech ioProx (XSF) air frame, its preamble 000000000 11110000 1
    Indala,  // Indala air frame, printed raw by reader tools
    HidProx, // HID Prox air frame: 0x1D, then the frame Manchester-coded
    Uid1356, // a MIFARE or DESFire UID of 4 or 7 bytes
};

struct OtherCardData {
    OtherDataKind kind = OtherDataKind::None;
    std::string_view text; // the value as written on the line
    std::uint64_t value = 0;
    std::int32_t bytes = 0; // a UID's length in bytes
    // Ten hex digits alone may be an EM4100 ID or a frame: the frames come
    // first, the ID's after them.
    bool onlyMaybe = false;
};

// The EM4100 ID, the ioProx frame... in ten or sixteen hex digits, when
// `digits` is one: EM4100 only where the line says so (`namedEm`), the others
// by their preambles. `namedIndala`: the line names Indala.
OtherDataKind KindOfHexData(std::string_view digits, std::uint64_t value, bool namedEm,
                            bool namedIndala);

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
