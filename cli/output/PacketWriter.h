#pragma once

#include "io/OutputBuffer.h"
#include "options/OutputFormat.h"
#include "run/PacketReport.h"
#include "run/PinGathering.h"

#include <memory>

namespace twdecode {

// The writers of OSDP packets: text, one line per packet with the read's
// usual block under a card, then a summary per trace; TSV and JSON, one row
// or object per packet with the read's fields for card data.
class PacketWriter {
public:
    virtual ~PacketWriter() = default;
    virtual void Packet(const PacketReport& report) = 0;
    virtual void Pin(const GatheredPin& pin) = 0;
    // The text writes it on the output; the tables leave it to standard
    // error, so that they hold rows only.
    virtual bool WritesSummary() const { return false; }
    virtual void Summary(const TraceSummary&) {}
};

std::unique_ptr<PacketWriter> MakePacketWriter(OutputFormat format, OutputBuffer& out, bool colour);

// The summary as words: "12 paquets, lecteurs 0 et 1, 2 cartes, 1 code PIN,
// 0 erreur de contrôle, 1 NAK".
std::string SummaryWords(const TraceSummary& summary);

} // namespace twdecode
