// OSDP packets through twdecode --osdp: one packet parsed, checked and put
// in words (the decoding core), and whole traces as the program reads them,
// hex dumps and osdpcap lines, written as text to /dev/null. A bus polls
// its readers many times a second: a day's trace holds millions of packets,
// most of them POLL and ACK, a few of them cards.
#include "decoding/osdp/DataWords.h"
#include "decoding/osdp/Packet.h"
#include "io/ErrorSink.h"
#include "io/JobIo.h"
#include "io/OutputBuffer.h"
#include "jobs/OsdpRun.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace twdecode;

// A poll and its answer, eight times for each card read and keypad reply.
const std::vector<std::string> HexTrace{
    "53 00 08 00 04 60 EB AA", "53 80 08 00 04 40 59 AC",
    "53 00 08 00 05 60 DA 99", "53 80 08 00 05 40 68 9F",
    "53 00 08 00 06 60 89 CC", "53 80 08 00 06 40 3B CA",
    "53 00 08 00 07 60 B8 FF", "53 80 08 00 07 40 0A F9",
    "53 00 08 00 05 60 DA 99", "53 80 10 00 05 50 00 01 1A 00 BD 88 EB 80 CD 65",
    "53 00 08 00 06 60 89 CC", "53 80 0F 00 06 53 00 05 31 32 33 34 0D 3F 15",
};

std::vector<std::string> OsdpcapTrace() {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < HexTrace.size(); ++i) {
        lines.push_back(R"({"timeSec":")" + std::to_string(1700000000 + i) +
                        R"(","timeNano":"500000000","io":"out","data":")" + HexTrace[i] +
                        R"(","osdpTraceVersion":"1","osdpSource":"bench"})");
    }
    return lines;
}

std::vector<std::vector<std::uint8_t>> Packets() {
    std::vector<std::vector<std::uint8_t>> packets;
    for (const std::string& line : HexTrace) {
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i + 1 < line.size(); i += 3) {
            bytes.push_back(static_cast<std::uint8_t>(std::stoul(line.substr(i, 2), nullptr, 16)));
        }
        packets.push_back(bytes);
    }
    return packets;
}

void ParseOnePacket(benchmark::State& state) {
    const auto packets = Packets();
    std::string words;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& bytes = packets[next++ % packets.size()];
        const decoding::osdp::PacketParse parse = decoding::osdp::ParsePacket(bytes);
        words.clear();
        decoding::osdp::AppendDataWords(words, parse.packet);
        decoding::osdp::AppendCheckVerdict(words, parse.packet);
        benchmark::DoNotOptimize(words.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ParseOnePacket);

// The whole run of twdecode --osdp over a trace's lines, written as text,
// with every card decoded and every PIN gathered.
void ReadTrace(benchmark::State& state, const std::vector<std::string>& lines,
               OutputFormat format) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    OutputBuffer out(devNull);
    ErrorSink errors(devNull);
    JobIo io{out, errors, false};
    Options options;
    options.job = Job::Osdp;
    options.format = format;
    OsdpRun run(options, decoding::FormatCatalogue::BuiltIn(), io);
    std::uint64_t number = 0;
    for (auto _ : state) {
        for (const std::string& line : lines) {
            run.Line("trace", ++number, line);
        }
    }
    out.Flush();
    ::close(devNull);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

void ReadHexTrace(benchmark::State& state) {
    ReadTrace(state, HexTrace, OutputFormat::Text);
}
BENCHMARK(ReadHexTrace);

void ReadHexTraceAsTsv(benchmark::State& state) {
    ReadTrace(state, HexTrace, OutputFormat::Tsv);
}
BENCHMARK(ReadHexTraceAsTsv);

void ReadOsdpcapTrace(benchmark::State& state) {
    ReadTrace(state, OsdpcapTrace(), OutputFormat::Text);
}
BENCHMARK(ReadOsdpcapTrace);

} // namespace
