// The readers take a file in chunks of any size: the levels do not depend
// on where the chunks break, and they are the levels that were written.
#include "CaptureWriter.h"
#include "capture/CaptureFormats.h"

#include <gtest/gtest.h>

namespace twdecode::testing {
namespace {

struct Recorded final : LevelSink {
    std::vector<std::string> names;
    std::int64_t period = 0;
    std::vector<std::pair<std::int64_t, std::uint64_t>> levels;
    std::int64_t end = 0;
    std::string fault;

    void Channels(std::span<const std::string> channels) override {
        names.assign(channels.begin(), channels.end());
    }
    void SamplePeriod(std::int64_t samplePeriod) override { period = samplePeriod; }
    void Levels(std::int64_t time, std::uint64_t value) override {
        // Consecutive equal levels are the same level.
        if (levels.empty() || levels.back().second != value) {
            levels.emplace_back(time, value & 3U);
        }
    }
};

Recorded ReadInChunks(const std::string& file, std::size_t chunk) {
    Recorded recorded;
    const CaptureFormat* format = RecognisedCapture(file.substr(0, CaptureHeadSize));
    if (format == nullptr) {
        recorded.fault = "no format";
        return recorded;
    }
    const std::unique_ptr<CaptureReader> reader = format->make();
    for (std::size_t at = 0; at < file.size(); at += chunk) {
        if (!reader->Feed(std::string_view(file).substr(at, chunk), recorded)) {
            recorded.fault = reader->Fault();
            return recorded;
        }
    }
    if (!reader->End(recorded, recorded.end)) {
        recorded.fault = reader->Fault();
    }
    return recorded;
}

TEST(CaptureReaders, ChunksOfAnySizeGiveTheLevelsThatWereWritten) {
    const WireScript script =
        WireScript().Frame(H10301Bits, 30'000'000, 50'000, 2'000'000).Pulse(0, 200'000'000, 7'000);
    std::vector<std::pair<std::int64_t, std::uint64_t>> written;
    for (const Change& change : ChangesOf(script)) {
        written.emplace_back(change.time, change.levels);
    }
    const std::vector<std::pair<std::string, std::string>> files{
        {"VCD", VcdOf(script)},
        {"Saleae CSV", SaleaeCsvOf(script)},
        {"sigrok CSV", SigrokCsvOf(script, 1000)},
        {"Flipper", FlipperOf(script)},
        {"session stored", SigrokSessionOf(script, 1000, false)},
        {"session deflated", SigrokSessionOf(script, 1000, true)},
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        const Recorded whole = ReadInChunks(file, file.size());
        ASSERT_EQ(whole.fault, "");
        EXPECT_EQ(whole.names.size(), 2U);
        // The Flipper counts from the first fall, the lines idle before it.
        std::vector<std::pair<std::int64_t, std::uint64_t>> expected = written;
        if (name == "Flipper") {
            for (auto& [time, levels] : expected) {
                time = std::max<std::int64_t>(0, time - 30'000'000);
            }
        }
        EXPECT_EQ(whole.levels, expected);
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            const Recorded cut = ReadInChunks(file, chunk);
            EXPECT_EQ(cut.fault, "") << chunk;
            EXPECT_EQ(cut.levels, whole.levels) << chunk;
            EXPECT_EQ(cut.end, whole.end) << chunk;
        }
    }
}

} // namespace
} // namespace twdecode::testing
