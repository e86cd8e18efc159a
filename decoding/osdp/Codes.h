#pragma once

#include <cstdint>
#include <string_view>

namespace decoding::osdp {

// The command and reply codes the panel and the devices exchange. Replies
// and commands are told apart by the address's reply bit, not the code.
namespace code {
inline constexpr std::uint8_t Poll = 0x60;
inline constexpr std::uint8_t Ack = 0x40;
inline constexpr std::uint8_t Nak = 0x41;
inline constexpr std::uint8_t Raw = 0x50;
inline constexpr std::uint8_t Formatted = 0x51;
inline constexpr std::uint8_t Keypad = 0x53;
} // namespace code

// A code's name as the OSDP description writes it ("osdp_POLL") and what it
// is, in French ("interrogation").
struct CodeName {
    std::uint8_t code = 0;
    std::string_view name;
    std::string_view words;
};

// The name of a command (`reply` false) or a reply; none found: the name
// is empty.
CodeName NameOf(std::uint8_t code, bool reply);

// The reason an osdp_NAK gives, in French; empty for a code not published.
std::string_view NakReason(std::uint8_t reason);

} // namespace decoding::osdp
