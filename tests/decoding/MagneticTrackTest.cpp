#include "decoding/frames/MagneticTrack.h"

#include "decoding/frames/BinaryText.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>

namespace decoding {
namespace {

TEST(ByteTrackText, LowFourBitsComeBeforeHighFourBits) {
    const std::pair<std::string_view, std::string_view> table[] = {
        {"00000000", "00"},
        {"00100001", "12"},
        {"11111111", "1515"},
        {"00001010", "100"},
        {"10100000", "010"},
        // A byte above 255: only its first eight digits are read.
        {"100000000", "08"},
        {"1111111111111111111111111111111", "1515"},
        {"", "00"},
        {"1", "01"},
    };
    for (const auto& [binaryText, trackText] : table) {
        SCOPED_TRACE(binaryText);
        EXPECT_EQ(ByteTrackText(binaryText), trackText);
    }
}

// Seven raw-byte texts, byte 1 first, through their binary views.
std::string TrackOf(const std::array<std::string_view, 7>& byteTexts) {
    std::array<std::string, 7> binaryTexts;
    for (std::size_t i = 0; i < byteTexts.size(); ++i) {
        binaryTexts[i] = DecToBin(byteTexts[i]);
    }
    std::array<std::string_view, 7> views;
    std::copy(binaryTexts.begin(), binaryTexts.end(), views.begin());
    return TrackContent(views);
}

TEST(TrackContent, Byte7ComesFirst) {
    const std::pair<std::array<std::string_view, 7>, std::string_view> table[] = {
        {{"67", "33", "9", "135", "101", "67", "33"}, "12345678901234"},
        {{"0", "0", "0", "0", "0", "0", "0"}, "00000000000000"},
        {{"0", "0", "0", "0", "0", "0", "255"}, "1515000000000000"},
        {{"10", "0", "0", "0", "0", "0", "0"}, "000000000000100"},
        {{"0", "0", "0", "256", "0", "0", "0"}, "00000008000000"},
    };
    for (const auto& [byteTexts, track] : table) {
        SCOPED_TRACE(track);
        EXPECT_EQ(TrackOf(byteTexts), track);
    }
}

} // namespace
} // namespace decoding
