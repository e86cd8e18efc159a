#pragma once

#include "decoding/osdp/Packet.h"
#include "platform/Aes.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace twdecode {

// The OSDP secure channel followed on a bus, with the reader's base key
// (SCBK) the technician gives: from the key exchange (osdp_CHLNG's RND.A,
// osdp_CCRYPT's RND.B and client cryptogram, osdp_RMAC_I's initial MAC) the
// session keys, each AES-128 of the SCBK over 01 82 (S-ENC), 01 01 (S-MAC1)
// or 01 02 (S-MAC2) then the first six bytes of RND.A and zeros; the
// client cryptogram, S-ENC over RND.A then RND.B, tells whether the key is
// the reader's. Then each secure message's MAC chained from the one
// before (AES-128 CBC of the message from SOM, S-MAC1 on every block but
// the last, S-MAC2 on it, padded with 80 00… when not whole blocks, its
// first value the initial MAC); the data of an SCS_17 or SCS_18 message is
// AES-128 CBC with S-ENC, its IV every bit of the MAC before it inverted,
// padded with 80 00…. (SIA OSDP 2.2, Annex D.)
class SecureChannel {
public:
    // SCBK-D, the published installation key: 30 31 … 3F.
    static platform::AesBlock InstallationKey();

    explicit SecureChannel(const platform::AesBlock& baseKey) : baseKey_(baseKey) {}

    enum class Step {
        None,        // no key exchange nor secure message of a known session
        KeyExchange, // a step of the key exchange, the key right so far
        WrongKey,    // the client cryptogram is not the given key's
        NoCipher,    // the system's AES is not there to check it
        Followed,    // a secure message of a known session, its MAC right
        WrongMac,    // a secure message whose MAC is not the one expected
        Decrypted,   // its data deciphered into `clear`
    };

    // Follows `packet`, whose bytes from SOM up to its MAC are `signed`.
    Step Follow(const decoding::osdp::Packet& packet, std::span<const std::uint8_t> signedBytes,
                std::vector<std::uint8_t>& clear);
    void Clear() { sessions_ = {}; }

private:
    struct Session {
        bool challenged = false;
        bool keys = false;
        bool open = false;
        std::array<std::uint8_t, 8> rndA{};
        platform::AesBlock enc{};
        platform::AesBlock mac1{};
        platform::AesBlock mac2{};
        platform::AesBlock lastMac{};
    };

    Step Exchange(Session& session, const decoding::osdp::Packet& packet);
    Step Message(Session& session, const decoding::osdp::Packet& packet,
                 std::span<const std::uint8_t> signedBytes, std::vector<std::uint8_t>& clear);
    bool Derive(Session& session) const;

    platform::AesBlock baseKey_;
    std::array<Session, 128> sessions_{};
};

} // namespace twdecode
