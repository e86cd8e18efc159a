#pragma once

#include <cstdint>
#include <string_view>

namespace twdecode {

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

} // namespace twdecode
