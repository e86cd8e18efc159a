// The one wording of frame positions and of French lists that every message
// and every writer shares.
#include "text/BitRanges.h"

#include "decoding/frames/Wording.h"
#include "io/OutputBuffer.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace twdecode {
namespace {

using Runs = std::vector<decoding::PositionSpan>;

TEST(BitRanges, RunsOfThreeOrMoreAreRangesARunOfTwoIsTwoPositions) {
    const struct {
        Runs runs;
        std::string words;
    } cases[] = {
        {{{26, 26}}, "bit 26"},
        {{{24, 25}}, "bits 24 et 25"},
        {{{33, 40}}, "bits 33 à 40"},
        {{{1, 1}, {26, 26}}, "bits 1 et 26"},
        {{{2, 13}, {15, 15}}, "bits 2 à 13 et 15"},
        {{{3, 4}, {8, 10}}, "bits 3, 4 et 8 à 10"},
        {{{1, 1}, {5, 6}, {9, 12}}, "bits 1, 5, 6 et 9 à 12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BitRangesText(c.runs), c.words);
    }
    EXPECT_EQ(BitRangeText(5, 6), "bits 5 et 6");
}

// The output buffer is written the same words, piece by piece.
TEST(BitRanges, TheOutputBufferGetsTheSameWords) {
    const std::string path = ::testing::TempDir() + "bit-ranges.txt";
    const Runs runs = {{2, 13}, {15, 16}};
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        OutputBuffer out(fileno(file));
        PutBitRanges(out, runs);
        ASSERT_TRUE(out.Flush());
        std::fclose(file);
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    char text[64] = {};
    const std::size_t size = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(text, size), BitRangesText(runs));
    EXPECT_EQ(std::string(text, size), "bits 2 à 13, 15 et 16");
}

TEST(FrenchList, CommasAndEtBeforeTheLast) {
    EXPECT_EQ(decoding::JoinedList(std::vector<std::string>{}), "");
    EXPECT_EQ(decoding::JoinedList(std::vector<std::string>{"H10301"}), "H10301");
    EXPECT_EQ(decoding::JoinedList(std::vector<std::string_view>{"H10304", "H10302"}),
              "H10304 et H10302");
    EXPECT_EQ(decoding::JoinedList(std::vector<std::string>{"H10304", "H10302", "MDI37"}),
              "H10304, H10302 et MDI37");
}

} // namespace
} // namespace twdecode
