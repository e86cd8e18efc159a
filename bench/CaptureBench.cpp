// A logic analyzer's capture of ten million samples (a sigrok session at
// 1 MHz, ten seconds holding a card read every 100 ms), read from its file,
// cut into frames, measured and decoded, as `twdecode -f capture.sr` does;
// the rate is given in samples per second. Deflated as PulseView saves it,
// stored (ten megabytes to read), and as a VCD (one line per change).
#include "CaptureWriter.h"
#include "io/ErrorSink.h"
#include "io/OutputBuffer.h"
#include "jobs/BatchRun.h"
#include "output/ReportWriter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace {

using namespace twdecode;

constexpr std::int64_t Samples = 10'000'000;
constexpr std::int64_t SamplePeriod = 1000; // 1 MHz

testing::WireScript TenSecondsOfReads() {
    testing::WireScript script;
    for (std::int64_t start = 20'000'000; start < Samples * SamplePeriod - 100'000'000;
         start += 100'000'000) {
        script.Frame(testing::H10301Bits, start, 50'000, 2'000'000);
    }
    script.end = Samples * SamplePeriod - SamplePeriod;
    return script;
}

void DecodeCapture(benchmark::State& state, const std::string& content, const char* name) {
    const std::string path = std::string(P_tmpdir) + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    const int devNull = ::open("/dev/null", O_WRONLY);
    Options options;
    options.format = OutputFormat::Tsv;
    for (auto _ : state) {
        OutputBuffer out(devNull);
        const auto writer = MakeWriter(options.format, Job::Wiegand, out, false);
        ErrorSink errors(devNull);
        JobIo io{out, errors};
        BatchRun run(options, decoding::FormatCatalogue::BuiltIn(), *writer, io);
        run.File(path);
        out.Flush();
    }
    state.SetItemsProcessed(state.iterations() * Samples);
    state.counters["samples/s"] = benchmark::Counter(static_cast<double>(Samples),
                                                     benchmark::Counter::kIsIterationInvariantRate);
    ::close(devNull);
    std::remove(path.c_str());
}

void SigrokSessionOfTenMillionSamples(benchmark::State& state) {
    DecodeCapture(state, testing::SigrokSessionOf(TenSecondsOfReads(), SamplePeriod, true),
                  "twdecode-bench-capture.sr");
}
BENCHMARK(SigrokSessionOfTenMillionSamples)->Unit(benchmark::kMillisecond);

void StoredSigrokSession(benchmark::State& state) {
    DecodeCapture(state, testing::SigrokSessionOf(TenSecondsOfReads(), SamplePeriod, false),
                  "twdecode-bench-capture-stored.sr");
}
BENCHMARK(StoredSigrokSession)->Unit(benchmark::kMillisecond);

void VcdOfTheSameCapture(benchmark::State& state) {
    DecodeCapture(state, testing::VcdOf(TenSecondsOfReads()), "twdecode-bench-capture.vcd");
}
BENCHMARK(VcdOfTheSameCapture)->Unit(benchmark::kMillisecond);

} // namespace
