#pragma once

#include "input/read/CardRead.h"
#include "input/read/ReadSettings.h"

#include <cstdint>
#include <string_view>

namespace twdecode {

// What a line printed by a reader tool (Proxmark3, ESPHome, Tasmota,
// ESPEasy, the Arduino Wiegand libraries, serial and network converters)
// says of its read: the length it states and the value it names.
struct ToolLineReading {
    bool read = false;
    // The length the line states ("26-bit", "len=34", "Bits: 34", "W26",
    // "\"Size\":26", "Format Len: 26bit", a ":26" after the value), 0 for none.
    std::int32_t statedLength = 0;
};

// Reads a tool's line: the value a word names as the read (HEX, DECIMAL,
// tag, UID, card, raw, value, card_data…, also glued to it, in quotes or
// brackets, between STX and ETX), at the length the line states when it
// states one and at that length only; a decimal value named as the read is
// the data bits, its parity computed. EM4100 IDs, ioProx, Indala and HID Prox
// air frames and 13.56 MHz UIDs are named as such, with the frames a Wiegand
// reader would send for them. Under --chercher, a value without a stated
// length is left to the log search, which knows more of what words mean.
// Allocates nothing; views in `read` point into `line`.
ToolLineReading ReadToolLine(std::string_view line, const ReadSettings& settings, CardRead& read);

// Keeps, of a read found by other means, the frame of the stated length.
void HoldToStatedLength(std::int32_t length, CardRead& read);

} // namespace twdecode
