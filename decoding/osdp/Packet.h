#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace decoding::osdp {

// OSDP (Open Supervised Device Protocol, SIA OSDP 2.x) carries commands from
// the control panel (ACU) to its readers and other peripheral devices (PD)
// and their replies back, on an RS-485 bus. A packet is: an optional mark
// byte FF; SOM 53; the address (00 to 7E, 7F for every device, bit 7 set in
// a reply); the length, 16 bits little-endian, from SOM to the last check
// byte; the control byte (sequence number in bits 0-1, bit 2 for a CRC-16
// rather than a checksum, bit 3 when a security block follows); the
// security block [length][type][data]; the command or reply code and its
// data; in secure messages a 4-byte MAC; the check.
inline constexpr std::uint8_t Mark = 0xFF;
inline constexpr std::uint8_t StartOfMessage = 0x53;
inline constexpr std::uint8_t Broadcast = 0x7F;
// SOM, address, two length bytes and the control byte.
inline constexpr std::size_t HeaderSize = 5;
// The header, a code and a checksum.
inline constexpr std::size_t ShortestPacket = HeaderSize + 2;

// Security block types: the four of the key exchange, then the MAC-only and
// the encrypted messages, from the panel (odd) and from the device (even).
inline constexpr std::uint8_t FirstMacType = 0x15;
inline constexpr std::uint8_t EncryptedCommandType = 0x17;
inline constexpr std::uint8_t EncryptedReplyType = 0x18;
inline constexpr std::size_t MacSize = 4;

enum class PacketFault {
    None,
    NoStartOfMessage, // the bytes do not start with 53 (after any FF)
    TooShort,         // fewer bytes than the shortest packet
    ImpossibleLength, // a length below the shortest packet
    Truncated,        // fewer bytes than the length says
    WrongLength,      // more bytes than the length says
    BadSecurityBlock, // a security block that does not fit the packet
};

struct Packet {
    std::uint8_t address = 0; // without the reply bit
    bool reply = false;
    std::uint16_t length = 0;
    std::uint8_t sequence = 0;
    bool crc = false;
    bool secure = false; // a security block is present
    std::uint8_t securityType = 0;
    std::span<const std::uint8_t> securityData;
    std::span<const std::uint8_t> mac;
    std::uint8_t code = 0;
    std::span<const std::uint8_t> data;
    std::uint16_t checkSent = 0;
    std::uint16_t checkComputed = 0;

    bool CheckCorrect() const { return checkSent == checkComputed; }
    // Data encrypted in the secure channel: its bytes mean nothing in clear.
    bool Encrypted() const {
        return secure &&
               (securityType == EncryptedCommandType || securityType == EncryptedReplyType) &&
               !data.empty();
    }
};

struct PacketParse {
    PacketFault fault = PacketFault::None;
    Packet packet;
    std::size_t received = 0; // the bytes from SOM on
};

// Parses one packet held whole in `bytes` (mark bytes first allowed). The
// views of the packet point into `bytes`. A wrong check is no parse fault:
// the packet is read and its check named.
PacketParse ParsePacket(std::span<const std::uint8_t> bytes);

// The declared length of the packet starting at SOM `bytes[0]`, or 0 when
// the header is incomplete or the length impossible: how much a stream
// reader must gather before the packet can be checked.
std::size_t DeclaredLength(std::span<const std::uint8_t> bytes);

// The fault in French ("paquet tronqué : 12 octets annoncés, 9 reçus"),
// empty for none.
std::string FaultText(const PacketParse& parse);

// The check as words: "CRC correct", "CRC faux : 1234 reçu, ABCD attendu",
// "somme de contrôle correcte", "somme de contrôle fausse : 12 reçue, 34
// attendue".
void AppendCheckVerdict(std::string& text, const Packet& packet);

} // namespace decoding::osdp
