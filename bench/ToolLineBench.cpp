// A read in the line a reader tool prints against the same read written
// bare as N:hex: parsed and decoded as the program does, the tool's line as
// an argument (or a line of a file) and under --chercher. The aim: a tool's
// line costs at most 1.3 times the bare read.
#include "input/ReadParser.h"
#include "io/OutputBuffer.h"
#include "output/ReportWriter.h"
#include "run/ReadReport.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace twdecode;

enum class Shape { Bare, Proxmark, EspHomeRaw, EspHomeTag, Tasmota, Arduino, Count };

std::string Hex(std::uint64_t value, int digits = 1) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string LineOf(Shape shape, std::int32_t length, std::uint64_t bits) {
    const std::string n = std::to_string(length);
    const std::string data = std::to_string((bits >> 1) & decoding::LowBits(length - 2));
    switch (shape) {
    case Shape::Bare:
        return n + ":" + Hex(bits, (length + 3) / 4);
    case Shape::Proxmark:
        return "HID Prox TAG ID: " + Hex(bits) + " (4567) - Format Len: " + n +
               "bit - FC: 123 - Card: 4567";
    case Shape::EspHomeRaw:
        return "[09:16:37][I][RAW:131]: received raw " + n + " bits, value " + Hex(bits);
    case Shape::EspHomeTag:
        return "[09:16:37][D][wiegand:080]: received " + n + "-bit tag: " + data;
    case Shape::Tasmota:
        return R"({"Time":"2021-11-19T17:54:29","Wiegand":{"UID":)" + data + R"(,"Size":)" + n +
               "}}";
    case Shape::Arduino:
        return "Wiegand HEX = " + Hex(bits >> 1) + ", DECIMAL = " + data + ", Type W" + n;
    case Shape::Count:
        break;
    }
    return {};
}

std::vector<std::string> Lines(Shape shape) {
    std::mt19937_64 random(42);
    std::vector<std::string> lines;
    for (int i = 0; i < 4096; ++i) {
        const auto length = static_cast<std::int32_t>(26 + random() % 12);
        lines.push_back(LineOf(shape, length, random() & decoding::LowBits(length)));
    }
    return lines;
}

void ReadAndDecode(benchmark::State& state, bool searching) {
    const auto lines = Lines(static_cast<Shape>(state.range(0)));
    const ReadSettings settings{Job::Wiegand, searching, std::nullopt};
    const decoding::FormatCatalogue& catalogue = decoding::FormatCatalogue::BuiltIn();
    CardRead read;
    std::string fault;
    WiegandReport report;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& line = lines[next++ % lines.size()];
        if (ParseLine(line, settings, read, fault) != LineKind::Read) {
            state.SkipWithError("a line was not read");
            break;
        }
        DecodeWiegand(catalogue, read.frame, std::nullopt, report);
        benchmark::DoNotOptimize(report);
    }
    state.SetItemsProcessed(state.iterations());
}

// 0 the bare N:hex read, then Proxmark3, ESPHome raw and tag, Tasmota,
// the Arduino library.
void ToolLineAsArgument(benchmark::State& state) {
    ReadAndDecode(state, false);
}
BENCHMARK(ToolLineAsArgument)->ArgName("forme")->DenseRange(0, 5);

void ToolLineSearched(benchmark::State& state) {
    ReadAndDecode(state, true);
}
BENCHMARK(ToolLineSearched)->ArgName("forme")->DenseRange(0, 5);

// The same, each read also written as a TSV line, as the program does.
void ToolLineWritten(benchmark::State& state) {
    const auto lines = Lines(static_cast<Shape>(state.range(0)));
    const int devNull = ::open("/dev/null", O_WRONLY);
    OutputBuffer out(devNull);
    const auto writer = MakeWriter(OutputFormat::Tsv, Job::Wiegand, out, false);
    const ReadSettings settings{Job::Wiegand, false, std::nullopt};
    const decoding::FormatCatalogue& catalogue = decoding::FormatCatalogue::BuiltIn();
    CardRead read;
    std::string fault;
    WiegandReport report;
    std::uint64_t next = 0;
    for (auto _ : state) {
        const std::string& line = lines[next % lines.size()];
        ParseLine(line, settings, read, fault);
        DecodeWiegand(catalogue, read.frame, std::nullopt, report);
        writer->Wiegand({"-", ++next, read.input, read.contextBefore, read.contextAfter}, report);
    }
    out.Flush();
    ::close(devNull);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ToolLineWritten)->ArgName("forme")->DenseRange(0, 5);

} // namespace
