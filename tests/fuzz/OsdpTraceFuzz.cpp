// twdecode --osdp on arbitrary lines (hex dumps, osdpcap JSON), on an
// arbitrary byte stream and as a pcap capture, in every output: no crash, no undefined
// behaviour, and the stream splitter hands back every byte it was given.

#include "FuzzChecks.h"
#include "decoding/formats/FormatCatalogue.h"
#include "io/ErrorSink.h"
#include "io/JobIo.h"
#include "io/OutputBuffer.h"
#include "jobs/OsdpRun.h"
#include "osdp/PacketStream.h"
#include "osdp/PcapRecords.h"

#include <fcntl.h>
#include <span>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using fuzzing::Require;
using namespace twdecode;

// Every byte comes back in a piece, or was a mark byte dropped.
void CheckStream(std::span<const std::uint8_t> bytes) {
    PacketStream stream;
    const std::size_t half = bytes.size() / 2;
    std::size_t given = 0;
    std::size_t marks = 0;
    for (const std::uint8_t byte : bytes) {
        marks += byte == 0xFF ? 1 : 0;
    }
    std::span<const std::uint8_t> piece;
    const std::span<const std::uint8_t> parts[] = {bytes.first(half), bytes.subspan(half)};
    for (int i = 0; i < 2; ++i) {
        stream.Append(parts[i]);
        const bool final = i == 1;
        for (PacketStream::Piece kind;
             (kind = stream.Next(piece, final)) != PacketStream::Piece::NeedMore;) {
            Require(!piece.empty());
            given += piece.size();
        }
    }
    Require(given <= bytes.size() && given + marks >= bytes.size());
}

// The same bytes as a pcap capture, read through a pipe as from a file:
// every record within its bounds, the reading ends.
void CheckPcap(std::span<const std::uint8_t> bytes) {
    int ends[2];
    if (bytes.size() > 60000 || ::pipe(ends) != 0) {
        return;
    }
    Require(::write(ends[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    ::close(ends[1]);
    PcapRecords records(ends[0]);
    std::string fault;
    if (records.Start(fault)) {
        std::vector<std::uint8_t> record;
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        std::size_t total = 24;
        while (records.Next(record, seconds, nanoseconds, fault) == PcapRecords::Status::Record) {
            total += 16 + record.size();
            Require(total <= bytes.size());
        }
    }
    ::close(ends[0]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    CheckStream({data + 1, size - 1});
    CheckPcap({data + 1, size - 1});
    static const int devNull = ::open("/dev/null", O_WRONLY);
    OutputBuffer out(devNull);
    ErrorSink errors(devNull);
    JobIo io{out, errors, (data[0] & 4) != 0};
    Options options;
    options.job = Job::Osdp;
    options.format = data[0] % 3 == 0   ? OutputFormat::Text
                     : data[0] % 3 == 1 ? OutputFormat::Tsv
                                        : OutputFormat::Json;
    options.errorsOnly = (data[0] & 8) != 0;
    // The secure channel followed with the installation key.
    if ((data[0] & 16) != 0) {
        options.osdpKey = "defaut";
    }
    OsdpRun run(options, decoding::FormatCatalogue::BuiltIn(), io);
    std::string_view text = fuzzing::TextOf(data + 1, size - 1);
    for (std::uint64_t number = 1; !text.empty(); ++number) {
        const std::size_t end = text.find('\n');
        run.Line("-", number, text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    run.Bytes("bus", {data + 1, size - 1}, true);
    run.Boundary();
    return 0;
}
