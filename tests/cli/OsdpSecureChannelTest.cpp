// The OSDP secure channel read with the reader's key: a key exchange and a
// card read sent encrypted, built here from the published description
// (SIA OSDP 2.2, Annex D) with the openssl command's AES, never with the
// program's own: the session keys, the cryptograms, the MAC chain and the
// encrypted data are each computed block by block below.
#include "ProgramRun.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace twdecode {
namespace {

using testing::ProgramResult;
using testing::RunTwdecode;
using Bytes = std::vector<std::uint8_t>;

// One block enciphered with AES-128 by `openssl enc -aes-128-ecb`.
Bytes Aes(const Bytes& key, const Bytes& block) {
    std::string keyHex;
    for (const std::uint8_t byte : key) {
        constexpr char Digits[] = "0123456789abcdef";
        keyHex += Digits[byte >> 4];
        keyHex += Digits[byte & 0xFU];
    }
    const std::string in =
        testing::TemporaryFile("aes-block.in", std::string(block.begin(), block.end()));
    const std::string out = in + ".out";
    const std::string command =
        "openssl enc -aes-128-ecb -nopad -K " + keyHex + " -in " + in + " -out " + out;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream file(out, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Bytes Join(const Bytes& first, const Bytes& second) {
    Bytes joined = first;
    joined.insert(joined.end(), second.begin(), second.end());
    return joined;
}

Bytes Xor(Bytes block, const Bytes& with) {
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] ^= with[i];
    }
    return block;
}

// Whole blocks: 80 then zeros.
Bytes Padded(Bytes message) {
    message.push_back(0x80);
    message.resize((message.size() + 15) / 16 * 16, 0);
    return message;
}

// CBC over the blocks, S-MAC1 on each but the last, S-MAC2 on it; padded
// only when not whole blocks.
Bytes Mac(Bytes message, const Bytes& previous, const Bytes& mac1, const Bytes& mac2) {
    if (message.size() % 16 != 0) {
        message = Padded(message);
    }
    Bytes mac = previous;
    for (std::size_t at = 0; at < message.size(); at += 16) {
        const Bytes block(message.begin() + static_cast<long>(at),
                          message.begin() + static_cast<long>(at) + 16);
        mac = Aes(at + 16 == message.size() ? mac2 : mac1, Xor(block, mac));
    }
    return mac;
}

// CRC-16 of the published description: polynomial 1021, start 1D0F, not
// reflected.
std::uint16_t Crc(const Bytes& bytes) {
    std::uint16_t crc = 0x1D0F;
    for (const std::uint8_t byte : bytes) {
        crc ^= static_cast<std::uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
        }
    }
    return crc;
}

// A packet to or from reader 0 with a CRC and a security block: its length
// counted, the MAC (when given) after the data, the CRC low byte first.
Bytes Packet(bool reply, std::uint8_t sequence, const Bytes& block, std::uint8_t code,
             const Bytes& data, std::size_t macSize = 0) {
    const std::size_t length = 5 + block.size() + 1 + data.size() + macSize + 2;
    Bytes packet{0x53, static_cast<std::uint8_t>(reply ? 0x80 : 0x00),
                 static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8),
                 static_cast<std::uint8_t>(0x0C | sequence)};
    packet = Join(Join(packet, block), Join({code}, data));
    return packet;
}

Bytes Sealed(Bytes packet) {
    const std::uint16_t crc = Crc(packet);
    packet.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    packet.push_back(static_cast<std::uint8_t>(crc >> 8));
    return packet;
}

std::string Hex(const Bytes& bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        constexpr char Digits[] = "0123456789ABCDEF";
        text += text.empty() ? "" : " ";
        text += Digits[byte >> 4];
        text += Digits[byte & 0xFU];
    }
    return text;
}

// The exchange with `key` (CHLNG, CCRYPT, SCRYPT, RMAC_I), a POLL with its
// MAC and the RAW of the 26-bit card 26:2F623AE encrypted, as hex lines.
std::string Exchange(const Bytes& key) {
    const Bytes rndA{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    const Bytes rndB{0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18};
    const Bytes cuid{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    const auto sessionKey = [&](std::uint8_t kind) {
        Bytes block{0x01, kind};
        block.insert(block.end(), rndA.begin(), rndA.begin() + 6);
        block.resize(16, 0);
        return Aes(key, block);
    };
    const Bytes enc = sessionKey(0x82);
    const Bytes mac1 = sessionKey(0x01);
    const Bytes mac2 = sessionKey(0x02);
    const Bytes clientCryptogram = Aes(enc, Join(rndA, rndB));
    const Bytes serverCryptogram = Aes(enc, Join(rndB, rndA));
    const Bytes initialMac = Aes(mac2, Aes(mac1, serverCryptogram));

    std::string lines;
    lines += Hex(Sealed(Packet(false, 1, {0x03, 0x11, 0x00}, 0x76, rndA))) + "\n";
    lines += Hex(Sealed(Packet(true, 1, {0x03, 0x12, 0x00}, 0x76,
                               Join(Join(cuid, rndB), clientCryptogram)))) +
             "\n";
    lines += Hex(Sealed(Packet(false, 2, {0x03, 0x13, 0x00}, 0x77, serverCryptogram))) + "\n";
    lines += Hex(Sealed(Packet(true, 2, {0x03, 0x14, 0x01}, 0x78, initialMac))) + "\n";

    Bytes poll = Packet(false, 3, {0x02, 0x15}, 0x60, {}, 4);
    const Bytes pollMac = Mac(poll, initialMac, mac1, mac2);
    poll.insert(poll.end(), pollMac.begin(), pollMac.begin() + 4);
    lines += Hex(Sealed(poll)) + "\n";

    // Reader 0, Wiegand, 26 bits, left-justified.
    const Bytes card{0x00, 0x01, 0x1A, 0x00, 0xBD, 0x88, 0xEB, 0x80};
    Bytes iv = pollMac;
    for (std::uint8_t& byte : iv) {
        byte = static_cast<std::uint8_t>(~byte);
    }
    const Bytes encrypted = Aes(enc, Xor(Padded(card), iv));
    Bytes raw = Packet(true, 3, {0x02, 0x18}, 0x50, encrypted, 4);
    const Bytes rawMac = Mac(raw, pollMac, mac1, mac2);
    raw.insert(raw.end(), rawMac.begin(), rawMac.begin() + 4);
    lines += Hex(Sealed(raw)) + "\n";
    return lines;
}

Bytes InstallationKey() {
    Bytes key;
    for (std::uint8_t byte = 0x30; byte <= 0x3F; ++byte) {
        key.push_back(byte);
    }
    return key;
}

constexpr std::string_view Deciphered =
    "réponse   lecteur 0  séq 3  osdp_RAW (lecture de carte en bits), canal sécurisé SCS_18 : "
    "déchiffré : lecteur 0, Wiegand, 26 bits ; CRC correct";

// The installation key given as "defaut", as hex, from a file or from the
// environment: the card read decoded under its packet, the key nowhere.
TEST(OsdpSecureChannel, InstallationKeyDecryptsTheCardRead) {
    const std::string trace = Exchange(InstallationKey());
    const std::string hexKey = "303132333435363738393A3B3C3D3E3F";
    const std::string keyFile = testing::TemporaryFile("cle-osdp.txt", hexKey + "\n");
    const std::vector<std::vector<std::string>> ways{
        {"--osdp", "--cle-osdp", "defaut"},
        {"--osdp", "--cle-osdp", "30 31 32 33 34 35 36 37 38 39 3a 3b 3c 3d 3e 3f"},
        {"--osdp", "--cle-osdp-fichier", keyFile},
    };
    for (const std::vector<std::string>& arguments : ways) {
        const ProgramResult result = RunTwdecode(arguments, trace);
        EXPECT_EQ(result.status, 0) << arguments.back() << result.err;
        EXPECT_NE(result.out.find(Deciphered), std::string::npos) << result.out << result.err;
        EXPECT_NE(result.out.find("-:6  26:2F623AE\n  Format probable      H10301 — code site 123, "
                                  "numéro de carte 4567"),
                  std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find("1 carte"), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("303132"), std::string::npos);
    }
    ::setenv("TW_CLE_OSDP", hexKey.c_str(), 1);
    const ProgramResult fromEnvironment = RunTwdecode({"--osdp"}, trace);
    ::unsetenv("TW_CLE_OSDP");
    EXPECT_NE(fromEnvironment.out.find(Deciphered), std::string::npos) << fromEnvironment.out;

    // Without the key the data stays encrypted.
    const ProgramResult withoutKey = RunTwdecode({"--osdp"}, trace);
    EXPECT_NE(withoutKey.out.find("SCS_18 : données chiffrées ; CRC correct"), std::string::npos)
        << withoutKey.out;
    EXPECT_NE(withoutKey.out.find("0 carte"), std::string::npos);
}

// Another key than the reader's: named wrong without a digit of it; a key
// that is no key, the same.
TEST(OsdpSecureChannel, AWrongKeyIsNamedWithoutShowingIt) {
    Bytes other = InstallationKey();
    other[15] = 0x40;
    const std::string trace = Exchange(other);
    const ProgramResult wrong = RunTwdecode({"--osdp", "--cle-osdp", "defaut"}, trace);
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.err, "twdecode : -:2: clé OSDP incorrecte : le cryptogramme du lecteur ne "
                         "correspond pas\n");
    EXPECT_NE(wrong.out.find("données chiffrées"), std::string::npos) << wrong.out;

    const std::string secret = "0123456789ABCDEF0123456789ABCDE";
    const ProgramResult unreadable = RunTwdecode({"--osdp", "--cle-osdp", secret}, trace);
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, "twdecode : --cle-osdp : clé OSDP illisible, 32 chiffres "
                              "hexadécimaux ou defaut attendus\n");
    EXPECT_EQ(unreadable.out, "");
}

} // namespace
} // namespace twdecode
