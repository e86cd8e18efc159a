#pragma once

#include "output/PacketWriter.h"
#include "output/ReportWriter.h"

#include <memory>

namespace twdecode {

// One line per packet; under a card read or a PIN, the usual block of the
// read, written by the text writer of reads.
class PacketTextWriter final : public PacketWriter {
public:
    PacketTextWriter(OutputBuffer& out, bool colour);
    ~PacketTextWriter() override;

    void Packet(const PacketReport& report) override;
    void Pin(const GatheredPin& pin) override;
    bool WritesSummary() const override { return true; }
    void Summary(const TraceSummary& summary) override;

private:
    OutputBuffer& out_;
    bool colour_;
    std::unique_ptr<ReportWriter> reads_;
    bool afterBlock_ = false; // a block was written: a blank line before the next packet
};

} // namespace twdecode
