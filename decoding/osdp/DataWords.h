#pragma once

#include "decoding/osdp/Packet.h"

#include <string>

namespace decoding::osdp {

// What a packet's data says, in French, for the commands and replies whose
// data is simple: the LED's colours, the buzzer's tone, the text shown, the
// device's identity, a NAK's reason, a card's bits or a keypad's keys. The
// data of any other code, and data too short for its code, is written as
// bytes ("données : 01 02 03"); encrypted data as "données chiffrées".
// Nothing is appended for a packet without data.
void AppendDataWords(std::string& text, const Packet& packet);

// Bytes in hex separated by spaces: "01 A2 FF".
void AppendHexBytes(std::string& text, std::span<const std::uint8_t> bytes);

// Characters a device sends as text: printable ASCII as is, any other byte
// as \xNN, so that no byte of the bus reaches a terminal raw.
void AppendDeviceText(std::string& text, std::span<const std::uint8_t> characters);

} // namespace decoding::osdp
