// Memory on the hot path: once the catalogue is built and the readings have
// grown to the most formats of one length, reading and ranking a frame of
// any length allocates nothing. The counting operator new is
// AllocationCount.cpp's.
#include "AllocationCount.h"
#include "decoding/formats/FormatCatalogue.h"

#include <gtest/gtest.h>
#include <random>

namespace decoding {
namespace {

TEST(FormatAllocation, ReadingAndRankingAFrameAllocatesNothing) {
    const FormatCatalogue& catalogue = FormatCatalogue::BuiltIn();
    FrameReadings readings;
    std::int32_t busiest = 1;
    for (std::int32_t length = 1; length <= WidestFrameLength; ++length) {
        if (catalogue.FormatsOfLength(length).size() > catalogue.FormatsOfLength(busiest).size()) {
            busiest = length;
        }
    }
    catalogue.Read({busiest, 0}, readings);
    std::mt19937_64 random(64);
    const std::size_t before = testing_support::AllocationsSoFar();
    for (int i = 0; i < 10000; ++i) {
        const auto length = static_cast<std::int32_t>(random() % 66);
        catalogue.Read({length, random() & LowBits(length)}, readings);
        if (length >= 1 && length <= 64 && !catalogue.FormatsOfLength(length).empty()) {
            catalogue.ReadWith({length, random() & LowBits(length)},
                               catalogue.FormatsOfLength(length).front());
        }
    }
    EXPECT_EQ(testing_support::AllocationsSoFar() - before, 0U);
}

} // namespace
} // namespace decoding
