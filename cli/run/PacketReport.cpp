#include "run/PacketReport.h"

namespace twdecode {

std::string SequenceFaultText(unsigned reply, unsigned command) {
    return "séquence inattendue : réponse " + std::to_string(reply) +
           " à la commande de séquence " + std::to_string(command);
}

std::string SequenceFollower::Follow(const decoding::osdp::Packet& packet) {
    // A broadcast gets no reply, and sequence 0 restarts a device's count.
    if (!packet.reply) {
        if (packet.address != decoding::osdp::Broadcast) {
            commands_[packet.address] = static_cast<std::int8_t>(packet.sequence);
        }
        return {};
    }
    const std::int8_t command = commands_[packet.address];
    if (command < 0 || command == packet.sequence) {
        return {};
    }
    return SequenceFaultText(packet.sequence, static_cast<unsigned>(command));
}

} // namespace twdecode
