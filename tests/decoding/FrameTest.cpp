#include "decoding/frames/Frame.h"

#include "decoding/frames/DisplayFormat.h"
#include "decoding/frames/Wiegand.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace decoding {
namespace {

// The worked example: system code 123 and card number 4567 in 26 bits.
constexpr SevenBytes ExampleBytes = {26, 0, 0, 128, 235, 136, 189};
constexpr Frame ExampleFrame = {26, 0x2F623AE};

TEST(Frame, SevenBytesAndTheWholeNumberDescribeTheSameFrame) {
    EXPECT_EQ(FrameOf(ExampleBytes), ExampleFrame);
    EXPECT_EQ(SevenBytesOf(ExampleFrame), ExampleBytes);
    const std::pair<Frame, SevenBytes> table[] = {
        {{1, 1}, {1, 0, 0, 0, 0, 0, 128}},
        {{8, 0xA5}, {8, 0, 0, 0, 0, 0, 0xA5}},
        {{9, 1}, {9, 0, 0, 0, 0, 128, 0}},
        {{48, 0xFFFFFFFFFFFF}, {48, 255, 255, 255, 255, 255, 255}},
        {{48, 1}, {48, 1, 0, 0, 0, 0, 0}},
    };
    for (const auto& [frame, bytes] : table) {
        SCOPED_TRACE(frame.length);
        EXPECT_EQ(SevenBytesOf(frame), bytes);
        EXPECT_EQ(FrameOf(bytes), frame);
    }
}

TEST(Frame, BitsAfterTheFrameAreIgnoredAsInTheWindow) {
    EXPECT_EQ(FrameOf({26, 255, 255, 129, 235, 136, 189}), ExampleFrame);
}

TEST(DefaultSplit, HalvesTheDataBitsAndGivesTheRestToTheCardNumber) {
    const std::pair<std::int32_t, Split> table[] = {
        {26, {12, 12}}, {27, {12, 13}}, {35, {16, 17}}, {3, {0, 1}}, {2, {0, 0}}, {1, {0, 0}},
    };
    for (const auto& [length, split] : table) {
        SCOPED_TRACE(length);
        EXPECT_EQ(DefaultSplit(length).NBSC, split.NBSC);
        EXPECT_EQ(DefaultSplit(length).NBID, split.NBID);
    }
}

TEST(ExtractSplitFields, TheWorkedExampleWithBothSplits) {
    EXPECT_EQ(ExtractSplitFields(ExampleFrame, 12, 12).systemCode, 1969U);
    EXPECT_EQ(ExtractSplitFields(ExampleFrame, 12, 12).cardNumber, 471U);
    EXPECT_EQ(ExtractSplitFields(ExampleFrame, 8, 16).systemCode, 123U);
    EXPECT_EQ(ExtractSplitFields(ExampleFrame, 8, 16).cardNumber, 4567U);
}

// Both programs must read the same numbers out of the same bytes: the
// integer path against the window's text functions, on random frames and
// splits that include gaps, overlaps, negative counts and counts past the end.
TEST(ExtractSplitFields, AgreesWithTheWindowsDecodingOnRandomReads) {
    std::mt19937_64 random(20261215);
    for (int trial = 0; trial < 20000; ++trial) {
        SevenBytes bytes{};
        bytes[0] = static_cast<std::uint8_t>(1 + random() % 48);
        for (std::size_t i = 1; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(random());
        }
        const auto NBSC = static_cast<std::int32_t>(random() % 54) - 3;
        const auto NBID = static_cast<std::int32_t>(random() % 54) - 3;

        std::array<std::string, 6> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i] = std::to_string(bytes[i + 1]);
        }
        const std::string cardBits = CardBitsOf(
            RawBitsOf({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]}), bytes[0]);
        const WiegandFields window = ExtractFields(cardBits, NBSC, NBID);
        const SplitFields fields = ExtractSplitFields(FrameOf(bytes), NBSC, NBID);
        ASSERT_EQ(static_cast<DecodedValue>(fields.systemCode), window.SCValue)
            << cardBits << " " << NBSC << "/" << NBID;
        ASSERT_EQ(static_cast<DecodedValue>(fields.cardNumber), window.IDValue)
            << cardBits << " " << NBSC << "/" << NBID;
    }
}

} // namespace
} // namespace decoding
