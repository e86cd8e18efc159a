#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "input/InputReader.h"
#include "io/JobIo.h"
#include "options/Options.h"
#include "osdp/OsdpcapLine.h"
#include "osdp/PacketStream.h"
#include "osdp/SecureChannel.h"
#include "output/PacketWriter.h"
#include "run/PacketReport.h"
#include "run/PinGathering.h"

#include <memory>
#include <string>
#include <vector>

namespace twdecode {

// --osdp: the packets of an OSDP bus, from hex dumps (one packet per line,
// or several split at each SOM) or osdpcap traces, each written with its
// check; a card read decoded like any other read, keys gathered into PINs.
int RunOsdp(const Options& options, const decoding::FormatCatalogue& catalogue, JobIo& io);

class OsdpRun final : public LineSink {
public:
    OsdpRun(const Options& options, const decoding::FormatCatalogue& catalogue, JobIo& io);

    void All();
    void Line(std::string_view source, std::uint64_t lineNumber, std::string_view line) override;
    void Boundary() override;
    // Bytes as they come from a bus (a live port): split into packets as
    // they complete; `final` at the end of the bytes.
    void Bytes(std::string_view source, std::span<const std::uint8_t> bytes, bool final,
               std::string_view time = {});
    int ExitStatus() const;

private:
    void Input(const CommandInput& input);
    void Live(std::string_view port);
    void Pcap(std::string_view path, int fd);
    void Pieces(std::string_view source, std::uint64_t lineNumber, bool final);
    void OnePacket(std::string_view source, std::uint64_t lineNumber,
                   std::span<const std::uint8_t> bytes);
    bool TakeKey();
    void Secure(const decoding::osdp::Packet& packet, std::span<const std::uint8_t> bytes,
                std::uint64_t lineNumber);
    void CardData(const decoding::osdp::Packet& packet);
    void GatherKeys(const decoding::osdp::Packet& packet, std::uint64_t lineNumber);
    void Malformed(std::string_view source, std::uint64_t lineNumber, const std::string& fault);
    void EndTrace();

    const Options& options_;
    const decoding::FormatCatalogue& catalogue_;
    JobIo& io_;
    InputReader inputs_;
    std::unique_ptr<PacketWriter> writer_;
    std::size_t faultsBefore_;
    PacketStream stream_;
    SequenceFollower sequences_;
    TraceSummary summary_;
    bool failed_ = false; // a packet failed its check
    PinGathering pins_;
    // Reused from packet to packet.
    std::vector<std::uint8_t> bytes_;
    TraceEntry entry_;
    std::string time_;
    std::optional<std::int64_t> dayMilliseconds_;
    std::string fault_;
    PacketReport report_;
    WiegandReport read_;
    std::string source_; // the trace the summary is of
    // --cle-osdp: the secure channel followed with the reader's key; the
    // clear data of a packet it deciphered.
    std::optional<SecureChannel> channel_;
    bool keyFault_ = false;
    std::vector<std::uint8_t> clear_;
    decoding::osdp::Packet clearPacket_;
    const decoding::osdp::Packet* content_ = nullptr; // what the packet says: clear or as sent
};

} // namespace twdecode
