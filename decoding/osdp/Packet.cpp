#include "decoding/osdp/Packet.h"

#include "decoding/osdp/PacketCheck.h"

namespace decoding::osdp {

namespace {

void AppendHexDigits(std::string& text, unsigned value, int digits) {
    constexpr char Digits[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        text += Digits[(value >> shift) & 0xFU];
    }
}

std::string Bytes(std::size_t count) {
    return std::to_string(count) + (count < 2 ? " octet" : " octets");
}

// The security block and the code after it: false when the block's length
// leaves no room for the code, or for a MAC its type calls for.
bool ReadBody(std::span<const std::uint8_t> body, Packet& packet) {
    std::size_t at = HeaderSize;
    if (packet.secure) {
        if (body.size() < at + 2 || body[at] < 2 || body.size() < at + body[at] + 1) {
            return false;
        }
        const std::size_t blockLength = body[at];
        packet.securityType = body[at + 1];
        packet.securityData = body.subspan(at + 2, blockLength - 2);
        at += blockLength;
    }
    std::size_t end = body.size();
    if (packet.secure && packet.securityType >= FirstMacType) {
        if (end < at + 1 + MacSize) {
            return false;
        }
        end -= MacSize;
        packet.mac = body.subspan(end, MacSize);
    }
    packet.code = body[at];
    packet.data = body.subspan(at + 1, end - at - 1);
    return true;
}

} // namespace

std::size_t DeclaredLength(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < HeaderSize || bytes[0] != StartOfMessage) {
        return 0;
    }
    const std::size_t length = bytes[2] | (std::size_t{bytes[3]} << 8);
    const std::size_t checkSize = (bytes[4] & 0x04U) != 0 ? 2 : 1;
    return length < HeaderSize + 1 + checkSize ? 0 : length;
}

PacketParse ParsePacket(std::span<const std::uint8_t> bytes) {
    PacketParse parse;
    while (!bytes.empty() && bytes.front() == Mark) {
        bytes = bytes.subspan(1);
    }
    parse.received = bytes.size();
    if (bytes.empty() || bytes.front() != StartOfMessage) {
        parse.fault = PacketFault::NoStartOfMessage;
        return parse;
    }
    if (bytes.size() < ShortestPacket) {
        parse.fault = PacketFault::TooShort;
        return parse;
    }
    Packet& packet = parse.packet;
    packet.address = bytes[1] & 0x7FU;
    packet.reply = (bytes[1] & 0x80U) != 0;
    packet.length = static_cast<std::uint16_t>(bytes[2] | (bytes[3] << 8));
    packet.sequence = bytes[4] & 0x03U;
    packet.crc = (bytes[4] & 0x04U) != 0;
    packet.secure = (bytes[4] & 0x08U) != 0;
    const std::size_t checkSize = packet.crc ? 2 : 1;
    if (DeclaredLength(bytes) == 0) {
        parse.fault = PacketFault::ImpossibleLength;
        return parse;
    }
    if (bytes.size() < packet.length) {
        parse.fault = PacketFault::Truncated;
        return parse;
    }
    if (bytes.size() > packet.length) {
        parse.fault = PacketFault::WrongLength;
        return parse;
    }
    const std::span<const std::uint8_t> body = bytes.first(packet.length - checkSize);
    if (!ReadBody(body, packet)) {
        parse.fault = PacketFault::BadSecurityBlock;
        return parse;
    }
    if (packet.crc) {
        packet.checkSent =
            static_cast<std::uint16_t>(bytes[body.size()] | (bytes[body.size() + 1] << 8));
        packet.checkComputed = Crc16(body);
    } else {
        packet.checkSent = bytes[body.size()];
        packet.checkComputed = Checksum(body);
    }
    return parse;
}

std::string FaultText(const PacketParse& parse) {
    const Packet& packet = parse.packet;
    switch (parse.fault) {
    case PacketFault::None:
        return {};
    case PacketFault::NoStartOfMessage:
        return "pas un paquet OSDP : il ne commence pas par 53 (SOM)";
    case PacketFault::TooShort:
        return "paquet tronqué : " + Bytes(parse.received) + ", un paquet en a au moins " +
               std::to_string(ShortestPacket);
    case PacketFault::ImpossibleLength:
        return "longueur impossible : " + Bytes(packet.length) +
               " annoncés, un paquet en a au moins " +
               std::to_string(HeaderSize + 1 + (packet.crc ? 2 : 1));
    case PacketFault::Truncated:
        return "paquet tronqué : " + Bytes(packet.length) + " annoncés, " +
               std::to_string(parse.received) + " reçus";
    case PacketFault::WrongLength:
        return "longueur fausse : " + Bytes(packet.length) + " annoncés, " +
               std::to_string(parse.received) + " reçus";
    case PacketFault::BadSecurityBlock:
        return "bloc de sécurité plus long que le paquet";
    }
    return {};
}

void AppendCheckVerdict(std::string& text, const Packet& packet) {
    if (packet.crc) {
        if (packet.CheckCorrect()) {
            text += "CRC correct";
            return;
        }
        // Written as sent, low byte first, so that it can be found in the dump.
        text += "CRC faux : ";
        AppendHexDigits(text, packet.checkSent & 0xFFU, 2);
        text += ' ';
        AppendHexDigits(text, packet.checkSent >> 8, 2);
        text += " reçu, ";
        AppendHexDigits(text, packet.checkComputed & 0xFFU, 2);
        text += ' ';
        AppendHexDigits(text, packet.checkComputed >> 8, 2);
        text += " attendu";
        return;
    }
    if (packet.CheckCorrect()) {
        text += "somme de contrôle correcte";
        return;
    }
    text += "somme de contrôle fausse : ";
    AppendHexDigits(text, packet.checkSent, 2);
    text += " reçue, ";
    AppendHexDigits(text, packet.checkComputed, 2);
    text += " attendue";
}

} // namespace decoding::osdp
