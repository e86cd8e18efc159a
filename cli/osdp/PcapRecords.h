#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace twdecode {

// The packets of a pcap file written by the packet-trace builds of OSDP
// stacks: link type 162 (USER15), each record one OSDP packet as it went on
// the bus. Microsecond and nanosecond files, in either byte order. Read as
// a stream, a record at a time, so that a long capture keeps memory flat.
class PcapRecords {
public:
    explicit PcapRecords(int fd) : fd_(fd) {}

    // Whether a file starting with these bytes is a pcap file.
    static bool LooksLikePcap(std::span<const std::uint8_t> start);

    // Reads the file header: false, with the fault in French, for a file
    // that is no pcap or of another link type.
    bool Start(std::string& fault);

    enum class Status { Record, End, Fault };
    // The next record's bytes and time (seconds and nanoseconds since the
    // epoch).
    Status Next(std::vector<std::uint8_t>& bytes, std::int64_t& seconds, std::int64_t& nanoseconds,
                std::string& fault);

    static constexpr std::uint32_t OsdpLinkType = 162;
    // Larger records are no OSDP packet: the 16-bit length caps a packet.
    static constexpr std::uint32_t LargestRecord = 65535;

private:
    bool ReadAll(std::uint8_t* into, std::size_t size, std::size_t& got);
    std::uint32_t Word(const std::uint8_t* bytes) const;

    int fd_;
    bool swapped_ = false;
    bool nanoseconds_ = false;
};

} // namespace twdecode
