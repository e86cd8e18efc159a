// One read through twdecode: parsed, decoded, and written as a TSV line, for
// each input form; and whole runs over a file of reads and over a controller
// log searched for its reads (--chercher), and over a keypad's log whose
// keys are gathered into PINs, as the program makes them. The
// whole program over a million reads is timed by scripts/bench-twdecode.
#include "ReadText.h"
#include "decoding/keypad/KeypadKey.h"
#include "input/ReadParser.h"
#include "io/OutputBuffer.h"
#include "jobs/BatchRun.h"
#include "output/ReportWriter.h"
#include "run/ReadReport.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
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
    const decoding::FormatCatalogue& catalogue = decoding::FormatCatalogue::BuiltIn();
    CardRead read;
    std::string fault;
    WiegandReport report; // reused, as the program reuses it
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& line = reads[next++ % reads.size()];
        ParseLine(line, Job::Wiegand, read, fault);
        DecodeWiegand(catalogue, read.frame, std::nullopt, report);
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
    const decoding::FormatCatalogue& catalogue = decoding::FormatCatalogue::BuiltIn();
    CardRead read;
    std::string fault;
    WiegandReport report;
    std::uint64_t line = 0;
    for (auto _ : state) {
        const std::string& text = reads[line % reads.size()];
        ParseLine(text, Job::Wiegand, read, fault);
        DecodeWiegand(catalogue, read.frame, std::nullopt, report);
        writer->Wiegand({"-", ++line, text}, report);
    }
    out.Flush();
    ::close(devNull);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeAndWriteOneRead)->ArgName("form")->Arg(0)->Arg(1)->Arg(2);

// A controller log of realistic lines of about 60 characters, the read in
// the middle in one of the three forms, and one line in ten without a read.
std::string SearchLog(std::size_t lines) {
    std::mt19937_64 random(60);
    std::string log;
    for (std::size_t i = 0; i < lines; ++i) {
        char stamp[40];
        std::snprintf(stamp, sizeof stamp, "2026-12-%02u %02u:%02u:%02u porte %u ",
                      static_cast<unsigned>(1 + i % 28), static_cast<unsigned>(i / 3600 % 24),
                      static_cast<unsigned>(i / 60 % 60), static_cast<unsigned>(i % 60),
                      static_cast<unsigned>(1 + random() % 12));
        log += stamp;
        if (i % 10 == 9) {
            log += "ouverte par le gardien, 3 essais\n";
            continue;
        }
        const decoding::Frame frame{26, random() & decoding::LowBits(26)};
        log += "lecture " + ReadText(frame, static_cast<ReadForm>(i % 3)) + " acceptée\n";
    }
    return log;
}

std::string MixedReads(std::size_t count) {
    std::mt19937_64 random(42);
    std::string reads;
    for (std::size_t i = 0; i < count; ++i) {
        const auto length = static_cast<std::int32_t>(1 + random() % 48);
        reads +=
            ReadText({length, random() & decoding::LowBits(length)}, static_cast<ReadForm>(i % 3)) +
            "\n";
    }
    return reads;
}

// A whole run over a file to TSV on /dev/null, as the program does it.
void RunOverFile(benchmark::State& state, const std::string& content, bool search) {
    const std::string path = "/tmp/twdecode-bench-" + std::to_string(::getpid()) + ".txt";
    std::ofstream(path) << content;
    const auto lines = static_cast<std::int64_t>(std::count(content.begin(), content.end(), '\n'));
    Options options;
    options.format = OutputFormat::Tsv;
    options.searchLines = search;
    const int devNull = ::open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        OutputBuffer out(devNull);
        const auto writer = MakeWriter(OutputFormat::Tsv, Job::Wiegand, out, false);
        ErrorSink errors(devNull);
        JobIo io{out, errors};
        BatchRun run(options, decoding::FormatCatalogue::BuiltIn(), *writer, io);
        run.File(path);
        out.Flush();
    }
    ::close(devNull);
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * lines);
}

void SearchLogFile(benchmark::State& state) {
    static const std::string log = SearchLog(200000);
    RunOverFile(state, log, true);
}
BENCHMARK(SearchLogFile)->Unit(benchmark::kMillisecond);

// A keypad reader's log: four keys and '#', then a card, each line with its
// time of day, so that every key line is both reported and gathered.
std::string KeypadLog(std::size_t lines) {
    std::mt19937_64 random(61);
    std::string log;
    for (std::size_t i = 0; i < lines; ++i) {
        char stamp[40];
        std::snprintf(stamp, sizeof stamp, "2026-12-01 %02u:%02u:%02u lecteur 3 ",
                      static_cast<unsigned>(i / 3600 % 24), static_cast<unsigned>(i / 60 % 60),
                      static_cast<unsigned>(i % 60));
        log += stamp;
        if (i % 6 == 5) {
            const decoding::Frame card{26, random() & decoding::LowBits(26)};
            log += "lecture " + ReadText(card, ReadForm::Hex) + " acceptée\n";
            continue;
        }
        const char key = i % 6 == 4 ? '#' : static_cast<char>('0' + random() % 10);
        log += "clavier " + ReadText(*decoding::KeyFrame(key, 8), ReadForm::Hex) + "\n";
    }
    return log;
}

void KeypadLogFile(benchmark::State& state) {
    static const std::string log = KeypadLog(200000);
    RunOverFile(state, log, true);
}
BENCHMARK(KeypadLogFile)->Unit(benchmark::kMillisecond);

// 26-bit reads in the N:hex and 0b forms, half of them with the standard
// parity right: the length most sites read.
std::string Reads26(std::size_t count) {
    std::mt19937_64 random(26);
    std::string reads;
    for (std::size_t i = 0; i < count; ++i) {
        decoding::Frame frame{26, random() & decoding::LowBits(26)};
        if (i % 2 == 0) {
            const std::uint64_t data = frame.bits & (decoding::LowBits(24) << 1);
            const bool even = __builtin_parityll(data & (decoding::LowBits(12) << 13));
            const bool odd = !__builtin_parityll(data & (decoding::LowBits(12) << 1));
            frame.bits = (std::uint64_t{even} << 25) | data | std::uint64_t{odd};
        }
        reads += ReadText(frame, i % 3 == 0 ? ReadForm::Bits : ReadForm::Hex) + "\n";
    }
    return reads;
}

void Reads26File(benchmark::State& state) {
    static const std::string reads = Reads26(200000);
    RunOverFile(state, reads, false);
}
BENCHMARK(Reads26File)->Unit(benchmark::kMillisecond);

void ReadsFile(benchmark::State& state) {
    static const std::string reads = MixedReads(200000);
    RunOverFile(state, reads, false);
}
BENCHMARK(ReadsFile)->Unit(benchmark::kMillisecond);

} // namespace
