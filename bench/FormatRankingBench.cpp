// Reading one frame with every built-in format of its length and ranking the
// readings, over the lengths met in the field. Half the frames are cards of a
// format of their length, half are random bits, so every group of the ranking
// is taken.
#include "decoding/formats/FormatCatalogue.h"
#include "decoding/formats/FormatEncoder.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using namespace decoding;

std::vector<Frame> MixedFrames() {
    constexpr std::int32_t Lengths[] = {26, 32, 34, 35, 36, 37, 40, 48, 56};
    const FormatCatalogue& catalogue = FormatCatalogue::BuiltIn();
    std::mt19937_64 random(42);
    std::vector<Frame> frames;
    for (int i = 0; i < 4096; ++i) {
        const std::int32_t length = Lengths[random() % std::size(Lengths)];
        const auto formats = catalogue.FormatsOfLength(length);
        if (i % 2 == 0) {
            frames.push_back({length, random() & LowBits(length)});
            continue;
        }
        const FormatDefinition& format = catalogue.Format(formats[random() % formats.size()]);
        FieldValues values;
        for (const FieldKind kind : AllFieldKinds) {
            if (format.Field(kind).Present()) {
                values[static_cast<std::size_t>(kind)] =
                    random() % (format.Field(kind).Largest() + 1);
            }
        }
        values[0] = format.Field(FieldKind::SiteCode).fixedValue.value_or(values[0].value_or(0));
        if (!format.Field(FieldKind::SiteCode).Present()) {
            values[0].reset();
        }
        frames.push_back(EncodeCard(format, values).frame);
    }
    return frames;
}

void ReadAndRankOneFrame(benchmark::State& state) {
    const std::vector<Frame> frames = MixedFrames();
    const FormatCatalogue& catalogue = FormatCatalogue::BuiltIn();
    FrameReadings readings;
    std::size_t next = 0;
    for (auto _ : state) {
        catalogue.Read(frames[next++ % frames.size()], readings);
        benchmark::DoNotOptimize(readings.ranked.Storage());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadAndRankOneFrame);

} // namespace
