// --deduire over three 37-bit pairs, as the program makes it: the pairs
// parsed, the known formats that give them named, every layout that fits
// them found and ranked, and the text written. A technician waits for this answer; it should take
// well under 50 ms on one core.
#include "deduction/CardPair.h"
#include "deduction/DeductionText.h"
#include "deduction/LayoutDeduction.h"
#include "io/OutputBuffer.h"
#include "jobs/DeductionRun.h"

#include <array>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace twdecode;

// Three H10304 cards of one site: a code site of 16 bits, card numbers of
// 19.
constexpr std::array<std::string_view, 3> Pairs = {
    "37:004D2A8C9D=1234/345678", "37:104D206073=1234/12345", "37:104D2F4242=1234/500001"};

void DeduceThree37BitPairs(benchmark::State& state) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    OutputBuffer out(devNull);
    const ReadSettings settings{Job::Wiegand, false, std::nullopt};
    const decoding::FormatCatalogue& catalogue = decoding::FormatCatalogue::BuiltIn();
    std::string fault;
    for (auto _ : state) {
        std::vector<KnownCard> cards;
        for (const std::string_view line : Pairs) {
            CardPair pair;
            ParseCardPair(line, settings, pair, fault);
            cards.push_back({pair.frames.front(), pair.printed});
        }
        const std::vector<DeducedLayout> layouts = DeduceLayouts(cards);
        const std::vector<std::string> known = FormatsGiving(catalogue, cards);
        WriteDeductionText(layouts, cards.size(), known, out);
        out.Flush();
        benchmark::DoNotOptimize(layouts.data());
    }
    ::close(devNull);
}
BENCHMARK(DeduceThree37BitPairs)->Unit(benchmark::kMillisecond);

} // namespace
