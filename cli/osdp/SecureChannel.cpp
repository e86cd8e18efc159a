#include "osdp/SecureChannel.h"

#include <algorithm>

namespace twdecode {

namespace osdp = decoding::osdp;
using platform::AesBlock;

namespace {

// The key exchange: its codes and security block types.
constexpr std::uint8_t ChallengeCode = 0x76;        // osdp_CHLNG, answered by osdp_CCRYPT
constexpr std::uint8_t ServerCryptogramCode = 0x77; // osdp_SCRYPT
constexpr std::uint8_t InitialMacCode = 0x78;       // osdp_RMAC_I
constexpr std::uint8_t ChallengeType = 0x11;
constexpr std::uint8_t ClientCryptogramType = 0x12;
constexpr std::uint8_t InitialMacType = 0x14;
constexpr std::uint8_t LastMacType = 0x18;

constexpr std::uint8_t EndOfData = 0x80;

AesBlock BlockOf(std::span<const std::uint8_t> bytes) {
    AesBlock block{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), block.size()), block.begin());
    return block;
}

void Xor(AesBlock& block, const AesBlock& with) {
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] ^= with[i];
    }
}

// The MAC of `message` chained from `previous`.
bool MacOf(std::span<const std::uint8_t> message, const AesBlock& previous, const AesBlock& mac1,
           const AesBlock& mac2, AesBlock& mac) {
    mac = previous;
    const std::size_t blocks = std::max<std::size_t>(1, (message.size() + 15) / 16);
    for (std::size_t i = 0; i < blocks; ++i) {
        AesBlock block{};
        const std::span<const std::uint8_t> piece =
            message.subspan(i * 16, std::min<std::size_t>(16, message.size() - i * 16));
        std::copy(piece.begin(), piece.end(), block.begin());
        if (piece.size() < 16) {
            block[piece.size()] = EndOfData;
        }
        Xor(mac, block);
        if (!platform::AesEncryptBlock(i + 1 == blocks ? mac2 : mac1, mac)) {
            return false;
        }
    }
    return true;
}

} // namespace

AesBlock SecureChannel::InstallationKey() {
    AesBlock key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        key[i] = static_cast<std::uint8_t>(0x30 + i);
    }
    return key;
}

SecureChannel::Step SecureChannel::Follow(const osdp::Packet& packet,
                                          std::span<const std::uint8_t> signedBytes,
                                          std::vector<std::uint8_t>& clear) {
    if (!packet.secure || packet.address >= sessions_.size()) {
        return Step::None;
    }
    Session& session = sessions_[packet.address];
    if (packet.securityType < osdp::FirstMacType) {
        return Exchange(session, packet);
    }
    if (!session.open || packet.securityType > LastMacType) {
        return Step::None;
    }
    return Message(session, packet, signedBytes, clear);
}

bool SecureChannel::Derive(Session& session) const {
    const auto key = [&](std::uint8_t kind, AesBlock& into) {
        into = AesBlock{};
        into[0] = 0x01;
        into[1] = kind;
        std::copy_n(session.rndA.begin(), 6, into.begin() + 2);
        return platform::AesEncryptBlock(baseKey_, into);
    };
    return key(0x82, session.enc) && key(0x01, session.mac1) && key(0x02, session.mac2);
}

SecureChannel::Step SecureChannel::Exchange(Session& session, const osdp::Packet& packet) {
    if (!packet.reply && packet.code == ChallengeCode && packet.securityType == ChallengeType &&
        packet.data.size() == session.rndA.size()) {
        session = Session{};
        std::copy(packet.data.begin(), packet.data.end(), session.rndA.begin());
        session.challenged = true;
        return Step::KeyExchange;
    }
    if (packet.reply && packet.code == ChallengeCode &&
        packet.securityType == ClientCryptogramType && packet.data.size() == 32 &&
        session.challenged) {
        // cUID, RND.B, then the client cryptogram.
        AesBlock expected{};
        std::copy(session.rndA.begin(), session.rndA.end(), expected.begin());
        std::copy_n(packet.data.begin() + 8, 8, expected.begin() + 8);
        session.challenged = false;
        // The session keys are the base key's ciphers of fixed blocks: only
        // a missing AES fails to derive them, which is no wrong key.
        if (!Derive(session)) {
            return Step::NoCipher;
        }
        session.keys = platform::AesEncryptBlock(session.enc, expected) &&
                       std::equal(expected.begin(), expected.end(), packet.data.begin() + 16);
        return session.keys ? Step::KeyExchange : Step::WrongKey;
    }
    if (!packet.reply && packet.code == ServerCryptogramCode && session.keys) {
        return Step::KeyExchange;
    }
    if (packet.reply && packet.code == InitialMacCode && packet.securityType == InitialMacType &&
        packet.data.size() == 16 && session.keys) {
        session.lastMac = BlockOf(packet.data);
        session.open = true;
        return Step::KeyExchange;
    }
    return Step::None;
}

SecureChannel::Step SecureChannel::Message(Session& session, const osdp::Packet& packet,
                                           std::span<const std::uint8_t> signedBytes,
                                           std::vector<std::uint8_t>& clear) {
    AesBlock iv = session.lastMac;
    AesBlock mac{};
    if (!MacOf(signedBytes, session.lastMac, session.mac1, session.mac2, mac) ||
        packet.mac.size() != osdp::MacSize ||
        !std::equal(packet.mac.begin(), packet.mac.end(), mac.begin())) {
        session.open = false;
        return Step::WrongMac;
    }
    session.lastMac = mac;
    if (!packet.Encrypted() || packet.data.size() % 16 != 0) {
        return Step::Followed;
    }
    for (std::uint8_t& byte : iv) {
        byte = static_cast<std::uint8_t>(~byte);
    }
    clear.clear();
    for (std::size_t at = 0; at < packet.data.size(); at += 16) {
        const AesBlock sent = BlockOf(packet.data.subspan(at, 16));
        AesBlock block = sent;
        if (!platform::AesDecryptBlock(session.enc, block)) {
            return Step::Followed;
        }
        Xor(block, iv);
        iv = sent;
        clear.insert(clear.end(), block.begin(), block.end());
    }
    // The data ends with 80 and zeros.
    while (!clear.empty() && clear.back() == 0) {
        clear.pop_back();
    }
    if (clear.empty() || clear.back() != EndOfData) {
        clear.clear();
        return Step::Followed;
    }
    clear.pop_back();
    return Step::Decrypted;
}

} // namespace twdecode
