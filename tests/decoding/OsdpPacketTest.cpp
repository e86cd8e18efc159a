#include "decoding/osdp/CardData.h"
#include "decoding/osdp/Codes.h"
#include "decoding/osdp/DataWords.h"
#include "decoding/osdp/Packet.h"
#include "decoding/osdp/PacketCheck.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace decoding::osdp;

std::vector<std::uint8_t> Bytes(std::initializer_list<unsigned> values) {
    std::vector<std::uint8_t> bytes;
    for (const unsigned value : values) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

// A packet from its address, control byte and body, with its length and
// check computed: what a device would send.
std::vector<std::uint8_t> Built(unsigned address, unsigned control,
                                std::initializer_list<unsigned> body) {
    std::vector<std::uint8_t> bytes = Bytes({0x53, address, 0, 0, control});
    for (const unsigned value : body) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    const bool crc = (control & 0x04U) != 0;
    const std::size_t length = bytes.size() + (crc ? 2 : 1);
    bytes[2] = static_cast<std::uint8_t>(length);
    bytes[3] = static_cast<std::uint8_t>(length >> 8);
    if (crc) {
        const std::uint16_t check = Crc16(bytes);
        bytes.push_back(static_cast<std::uint8_t>(check));
        bytes.push_back(static_cast<std::uint8_t>(check >> 8));
    } else {
        bytes.push_back(Checksum(bytes));
    }
    return bytes;
}

std::string Words(const Packet& packet) {
    std::string text;
    AppendDataWords(text, packet);
    return text;
}

std::string Verdict(const Packet& packet) {
    std::string text;
    AppendCheckVerdict(text, packet);
    return text;
}

// The POLL of the published description's example: reader 0, sequence 0,
// CRC EB AA.
TEST(OsdpPacket, PublishedPollToReaderZero) {
    const auto bytes = Bytes({0xFF, 0x53, 0x00, 0x08, 0x00, 0x04, 0x60, 0xEB, 0xAA});
    const PacketParse parse = ParsePacket(bytes);
    ASSERT_EQ(parse.fault, PacketFault::None);
    const Packet& packet = parse.packet;
    EXPECT_EQ(packet.address, 0);
    EXPECT_FALSE(packet.reply);
    EXPECT_EQ(packet.length, 8);
    EXPECT_EQ(packet.sequence, 0);
    EXPECT_TRUE(packet.crc);
    EXPECT_FALSE(packet.secure);
    EXPECT_EQ(packet.code, code::Poll);
    EXPECT_TRUE(packet.data.empty());
    EXPECT_EQ(packet.checkSent, 0xAAEB);
    EXPECT_EQ(Verdict(packet), "CRC correct");
    EXPECT_EQ(NameOf(packet.code, packet.reply).name, "osdp_POLL");
    // The builder of the other tests gives the same bytes.
    EXPECT_EQ(Built(0x00, 0x04, {0x60}), std::vector(bytes.begin() + 1, bytes.end()));
}

TEST(OsdpPacket, WrongChecksNameTheExpectedValue) {
    auto crcPacket = Bytes({0x53, 0x00, 0x08, 0x00, 0x04, 0x60, 0xEB, 0xAB});
    EXPECT_EQ(Verdict(ParsePacket(crcPacket).packet), "CRC faux : EB AB reçu, EB AA attendu");
    auto sumPacket = Built(0x81, 0x01, {0x40});
    EXPECT_EQ(Verdict(ParsePacket(sumPacket).packet), "somme de contrôle correcte");
    const std::uint8_t right = sumPacket.back();
    sumPacket.back() = static_cast<std::uint8_t>(right + 1);
    const Packet packet = ParsePacket(sumPacket).packet;
    EXPECT_TRUE(packet.reply);
    EXPECT_EQ(packet.address, 1);
    EXPECT_EQ(packet.sequence, 1);
    EXPECT_FALSE(packet.crc);
    // 53 81 07 00 01 40 sum to 11C: the checksum is E4.
    EXPECT_EQ(right, 0xE4);
    EXPECT_EQ(Verdict(packet), "somme de contrôle fausse : E5 reçue, E4 attendue");
}

TEST(OsdpPacket, MalformedPacketsAreNamed) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        PacketFault fault;
        std::string text;
    };
    const std::vector<Case> cases{
        {Bytes({0x54, 0x00, 0x08, 0x00, 0x04, 0x60, 0xEB, 0xAA}), PacketFault::NoStartOfMessage,
         "pas un paquet OSDP : il ne commence pas par 53 (SOM)"},
        {Bytes({0x53, 0x00, 0x08}), PacketFault::TooShort,
         "paquet tronqué : 3 octets, un paquet en a au moins 7"},
        {Bytes({0x53, 0x00, 0x08, 0x00, 0x04, 0x60, 0xEB}), PacketFault::Truncated,
         "paquet tronqué : 8 octets annoncés, 7 reçus"},
        {Bytes({0x53, 0x00, 0x08, 0x00, 0x04, 0x60, 0xEB, 0xAA, 0x00}), PacketFault::WrongLength,
         "longueur fausse : 8 octets annoncés, 9 reçus"},
        {Bytes({0x53, 0x00, 0x03, 0x00, 0x04, 0x60, 0xEB, 0xAA}), PacketFault::ImpossibleLength,
         "longueur impossible : 3 octets annoncés, un paquet en a au moins 8"},
        {Built(0x00, 0x0C, {0x09, 0x11, 0x60}), PacketFault::BadSecurityBlock,
         "bloc de sécurité plus long que le paquet"},
    };
    for (const Case& c : cases) {
        const PacketParse parse = ParsePacket(c.bytes);
        EXPECT_EQ(parse.fault, c.fault) << c.text;
        EXPECT_EQ(FaultText(parse), c.text);
    }
}

TEST(OsdpPacket, SecurityBlockAndMac) {
    // A MAC-only reply (SCS_16): the data in clear, four MAC bytes before the CRC.
    const auto clear = Built(0x80, 0x0E, {0x02, 0x16, 0x40, 1, 2, 3, 4});
    Packet packet = ParsePacket(clear).packet;
    EXPECT_TRUE(packet.secure);
    EXPECT_EQ(packet.securityType, 0x16);
    EXPECT_EQ(packet.code, 0x40);
    EXPECT_TRUE(packet.data.empty());
    EXPECT_EQ(packet.mac.size(), 4U);
    // An encrypted reply (SCS_18) to a POLL.
    const auto encrypted =
        Built(0x80, 0x0E, {0x02, 0x18, 0x50, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x11, 0x22, 0x33,
                           0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0x00, 1,    2,    3,    4});
    packet = ParsePacket(encrypted).packet;
    EXPECT_TRUE(packet.Encrypted());
    EXPECT_EQ(packet.data.size(), 16U);
    EXPECT_EQ(Words(packet), "données chiffrées");
    // The key exchange's blocks (SCS_11) carry no MAC.
    const auto challenge = Built(0x00, 0x0C, {0x03, 0x11, 0x00, 0x76, 1, 2, 3, 4, 5, 6, 7, 8});
    packet = ParsePacket(challenge).packet;
    EXPECT_EQ(packet.securityType, 0x11);
    EXPECT_EQ(packet.securityData.size(), 1U);
    EXPECT_EQ(packet.code, 0x76);
    EXPECT_EQ(packet.data.size(), 8U);
    EXPECT_TRUE(packet.mac.empty());
}

// A 26-bit card 2F623AE: its bits sent first in the high bit of the first
// byte, six padding zeros after the last.
TEST(OsdpCardData, RawBitsBecomeTheFrame) {
    const auto data = Bytes({0x00, 0x01, 26, 0x00, 0xBD, 0x88, 0xEB, 0x80});
    const auto card = ReadRawCard(data);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->bitCount, 26);
    ASSERT_TRUE(card->frame);
    EXPECT_EQ(card->frame->length, 26);
    EXPECT_EQ(card->frame->bits, 0x2F623AEU);
    // 37 bits take five bytes, not a 38th bit.
    const auto long37 = ReadRawCard(Bytes({0x00, 0x01, 37, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xF8}));
    ASSERT_TRUE(long37 && long37->frame);
    EXPECT_EQ(long37->frame->length, 37);
    EXPECT_EQ(long37->frame->bits, decoding::LowBits(37));
    EXPECT_FALSE(ReadRawCard(Bytes({0x00, 0x01, 26, 0x00, 0xBD, 0x88, 0xEB})));
    // More than a frame holds: no frame, the bytes kept.
    const auto wide = ReadRawCard(Bytes({0, 0, 72, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_TRUE(wide);
    EXPECT_FALSE(wide->frame);
    EXPECT_EQ(wide->bytes.size(), 9U);
}

TEST(OsdpDataWords, SimpleDataDecoded) {
    struct Case {
        std::vector<std::uint8_t> packet;
        std::string words;
    };
    const std::vector<Case> cases{
        {Built(0x80, 0x05, {0x41, 0x03}), "raison 3 : commande inconnue"},
        {Built(0x80, 0x05, {0x41, 0x04}), "raison 4 : numéro de séquence inattendu"},
        {Built(0x80, 0x05, {0x45, 0x0A, 0x1B, 0x2C, 1, 2, 0x4E, 0x61, 0xBC, 0x00, 3, 4, 5}),
         "fabricant 0A:1B:2C, modèle 1, version 2, numéro de série 12345678, micrologiciel "
         "3.4.5"},
        {Built(0x00, 0x05, {0x69, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0}),
         "lecteur 0, voyant 0, permanent vert"},
        {Built(0x00, 0x05, {0x6A, 0, 2, 5, 5, 3}), "lecteur 0, 0,5 s marche, 0,5 s arrêt, 3 fois"},
        {Built(0x00, 0x05, {0x6B, 0, 1, 0, 1, 1, 5, 'H', 'e', 'l', 'l', 'o'}),
         "lecteur 0, ligne 1, colonne 1 : « Hello »"},
        {Built(0x00, 0x05, {0x6E, 2, 0x80, 0x25, 0, 0}), "adresse 2, 9600 bauds"},
        {Built(0x00, 0x05, {0x68, 1, 2, 10, 0}), "sortie 1, code 2, 1000 ms"},
        {Built(0x80, 0x05, {0x48, 0, 1}), "boîtier fermé, défaut d'alimentation"},
        {Built(0x80, 0x05, {0x46, 1, 2, 1, 4, 1, 0}), "fonction/niveau/nombre 1/2/1, 4/1/0"},
        {Built(0x80, 0x05, {0x50, 0, 1, 26, 0, 0xBD, 0x88, 0xEB, 0x80}),
         "lecteur 0, Wiegand, 26 bits"},
        {Built(0x80, 0x05, {0x51, 1, 0, 4, '1', '2', '3', 0x07}), "lecteur 1 : « 123\\x07 »"},
        {Built(0x80, 0x05, {0x53, 0, 6, 0x31, 0x32, 0x7F, 0x0D, 0x41, 0x00}),
         "lecteur 0, touches 1 2 * # F1 ?"},
        {Built(0x80, 0x05, {0x50, 0, 1, 26, 0, 0xBD}),
         "données de carte tronquées : 00 01 1A 00 BD"},
        {Built(0x00, 0x05, {0x80, 1, 2, 3}), "données : 01 02 03"},
        {Built(0x00, 0x05, {0x60}), ""},
    };
    for (const Case& c : cases) {
        const PacketParse parse = ParsePacket(c.packet);
        ASSERT_EQ(parse.fault, PacketFault::None) << c.words;
        EXPECT_TRUE(parse.packet.CheckCorrect()) << c.words;
        EXPECT_EQ(Words(parse.packet), c.words);
    }
}

TEST(OsdpCodes, CommandsAndRepliesNamedByDirection) {
    EXPECT_EQ(NameOf(0x76, false).name, "osdp_CHLNG");
    EXPECT_EQ(NameOf(0x76, true).name, "osdp_CCRYPT");
    EXPECT_EQ(NameOf(0x53, true).words, "touches de clavier");
    EXPECT_TRUE(NameOf(0x53, false).name.empty());
    EXPECT_EQ(NakReason(9), "enregistrement de la commande impossible à traiter");
    EXPECT_TRUE(NakReason(10).empty());
}

} // namespace
