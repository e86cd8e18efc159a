// One read through twdecode: parsed, decoded, and written as a TSV line, for
// each input form. The whole program over a million reads is timed by
// scripts/bench-twdecode.
#include "OutputBuffer.h"
#include "ReadParser.h"
#include "ReadReport.h"
#include "ReadText.h"
#include "ReportWriter.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace twdecode;

// A fixed set of random valid reads of one form, cycled through.
std::vector<std::string> Reads(ReadForm form) {
    std::mt19937_64 random(42);
    std::vector<std::string> reads;
    for (int i = 0; i < 4096; ++i) {
        const auto length = static_cast<std::int32_t>(1 + random() % 48);
        reads.push_back(ReadText({length, random() & decoding::LowBits(length)}, form));
    }
    return reads;
}

void DecodeOneRead(benchmark::State& state) {
    const auto reads = Reads(static_cast<ReadForm>(state.range(0)));
    CardRead read;
    std::string fault;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& line = reads[next++ % reads.size()];
        ParseLine(line, Job::Wiegand, read, fault);
        WiegandReport report = DecodeWiegand(read.frame, std::nullopt);
        benchmark::DoNotOptimize(report);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeOneRead)->ArgName("form")->Arg(0)->Arg(1)->Arg(2);

void DecodeAndWriteOneRead(benchmark::State& state) {
    const auto reads = Reads(static_cast<ReadForm>(state.range(0)));
    const int devNull = ::open("/dev/null", O_WRONLY);
    OutputBuffer out(devNull);
    const auto writer = MakeWriter(OutputFormat::Tsv, Job::Wiegand, out, false);
    CardRead read;
    std::string fault;
    std::uint64_t line = 0;
    for (auto _ : state) {
        const std::string& text = reads[line % reads.size()];
        ParseLine(text, Job::Wiegand, read, fault);
        writer->Wiegand({"-", ++line, text}, DecodeWiegand(read.frame, std::nullopt));
    }
    out.Flush();
    ::close(devNull);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeAndWriteOneRead)->ArgName("form")->Arg(0)->Arg(1)->Arg(2);

} // namespace
