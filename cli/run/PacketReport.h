#pragma once

#include "decoding/osdp/Codes.h"
#include "decoding/osdp/Packet.h"
#include "run/ReadReport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace twdecode {

// Everything shown for one OSDP packet: where it was, when, what it is,
// what its data says and whether its checks hold; and, for a card read or
// keys, the read decoded like any other.
struct PacketReport {
    std::string_view source;
    std::uint64_t line = 0;
    std::string_view time; // "HH:MM:SS.mmm", empty when the source has none
    const decoding::osdp::Packet* packet = nullptr;
    decoding::osdp::CodeName name;
    std::string words;   // what the data says
    std::string verdict; // the check, in words
    // A reply whose sequence number is not that of the command before it.
    std::string sequenceFault;
    // osdp_RAW of up to 64 bits: the read, its text form (26:2F623AE) and
    // its report, decoded with the catalogue's formats.
    const WiegandReport* read = nullptr;
    std::string readText;
    // osdp_KEYPAD: the keys as shown ("1 2 3 #").
    std::string keys;

    bool Failed() const { return !packet->CheckCorrect() || !sequenceFault.empty(); }
};

// A trace's figures, said at its end.
struct TraceSummary {
    std::string_view source;
    std::uint64_t packets = 0;
    std::array<bool, 128> readers{}; // the addresses seen
    std::uint64_t cards = 0;
    std::uint64_t pins = 0;
    std::uint64_t checkErrors = 0; // malformed packets, wrong checks, wrong sequences
    std::uint64_t naks = 0;
};

// Follows each device's sequence numbers: a reply must carry the number of
// the command before it to the same address.
class SequenceFollower {
public:
    // The fault of a reply, empty when it follows its command (or no
    // command to its address was seen).
    std::string Follow(const decoding::osdp::Packet& packet);
    void Clear() { commands_.fill(-1); }

private:
    std::array<std::int8_t, 128> commands_ = Unset();
    static std::array<std::int8_t, 128> Unset() {
        std::array<std::int8_t, 128> unset{};
        unset.fill(-1);
        return unset;
    }
};

// "séquence inattendue : réponse 2 à la commande de séquence 1".
std::string SequenceFaultText(unsigned reply, unsigned command);

} // namespace twdecode
