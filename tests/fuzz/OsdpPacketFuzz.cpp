// OSDP packets from arbitrary bytes: no crash, no undefined behaviour; a
// packet that parses holds exactly its declared length, its views stay
// inside it, and a card's frame has exactly the bit count it declares.

#include "FuzzChecks.h"
#include "decoding/osdp/CardData.h"
#include "decoding/osdp/Codes.h"
#include "decoding/osdp/DataWords.h"
#include "decoding/osdp/Packet.h"

#include <span>
#include <string>

namespace {

using fuzzing::Require;
namespace osdp = decoding::osdp;

bool Inside(std::span<const std::uint8_t> part, std::span<const std::uint8_t> whole) {
    return part.empty() || (part.data() >= whole.data() &&
                            part.data() + part.size() <= whole.data() + whole.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const osdp::PacketParse parse = osdp::ParsePacket(bytes);
    std::string text = osdp::FaultText(parse);
    Require(text.empty() == (parse.fault == osdp::PacketFault::None));
    if (parse.fault != osdp::PacketFault::None) {
        return 0;
    }
    const osdp::Packet& packet = parse.packet;
    Require(parse.received == packet.length);
    Require(Inside(packet.data, bytes) && Inside(packet.securityData, bytes) &&
            Inside(packet.mac, bytes));
    osdp::AppendDataWords(text, packet);
    osdp::AppendCheckVerdict(text, packet);
    Require(!text.empty());
    (void)osdp::NameOf(packet.code, packet.reply);
    if (const auto card = osdp::ReadRawCard(packet.data)) {
        Require(card->bytes.size() == (card->bitCount + 7U) / 8U);
        if (card->frame) {
            Require(card->frame->length == card->bitCount);
            Require((card->frame->bits & ~decoding::LowBits(card->frame->length)) == 0);
        }
    }
    return 0;
}
