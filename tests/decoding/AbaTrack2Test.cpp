#include "decoding/frames/AbaTrack2.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A track 2 written by its rules: leading zeros, ';', the characters, '?',
// the LRC, trailing zeros; each character four data bits least significant
// first and an odd parity bit.
std::vector<std::uint8_t> TrackBits(std::string_view text) {
    std::vector<std::uint8_t> bits(12, 0);
    unsigned lrc = 0;
    auto put = [&bits](unsigned value) {
        unsigned ones = 0;
        for (int i = 0; i < 4; ++i) {
            bits.push_back(static_cast<std::uint8_t>((value >> i) & 1U));
            ones += (value >> i) & 1U;
        }
        bits.push_back(ones % 2 == 0 ? 1 : 0);
    };
    for (const char c : text) {
        const auto value = static_cast<unsigned>(c - '0');
        lrc ^= value;
        put(value);
    }
    put(lrc);
    bits.insert(bits.end(), 12, 0);
    return bits;
}

constexpr std::string_view Card = ";4970123456789012=2512101?";

TEST(AbaTrack2, ATrackWrittenByItsRulesReadsBackWithEachCheck) {
    const decoding::AbaTrack2 track = decoding::ReadAbaTrack2(TrackBits(Card));
    EXPECT_TRUE(track.found && track.ended);
    EXPECT_EQ(track.characters, Card);
    EXPECT_EQ(track.Content(), "4970123456789012=2512101");
    EXPECT_EQ(track.parityErrors, 0U);
    EXPECT_TRUE(track.lrcPresent && track.lrcCorrect);
    EXPECT_FALSE(track.reversed || track.inverted);
}

TEST(AbaTrack2, AReversedSwipeAndInvertedDataAreRecognisedAndSaid) {
    std::vector<std::uint8_t> bits = TrackBits(Card);
    std::vector<std::uint8_t> reversed(bits.rbegin(), bits.rend());
    decoding::AbaTrack2 track = decoding::ReadAbaTrack2(reversed);
    EXPECT_TRUE(track.reversed);
    EXPECT_FALSE(track.inverted);
    EXPECT_EQ(track.characters, Card);
    for (std::uint8_t& bit : bits) {
        bit ^= 1U;
    }
    track = decoding::ReadAbaTrack2(bits);
    EXPECT_TRUE(track.inverted);
    EXPECT_EQ(track.characters, Card);
    EXPECT_TRUE(track.lrcCorrect);
}

TEST(AbaTrack2, OneWrongBitIsAParityErrorAndAWrongLrc) {
    std::vector<std::uint8_t> bits = TrackBits(Card);
    // The first data bit of the fifth character ('1' of 4970 1...), after
    // 12 zeros and four characters.
    bits[12 + 5 * 4] ^= 1U;
    const decoding::AbaTrack2 track = decoding::ReadAbaTrack2(bits);
    EXPECT_TRUE(track.found && track.ended);
    EXPECT_EQ(track.parityErrors, 1U);
    EXPECT_EQ(track.firstParityError, 5U);
    EXPECT_FALSE(track.lrcCorrect);
}

TEST(AbaTrack2, BitsWithoutAStartSentinelAreNoTrack) {
    const std::vector<std::uint8_t> bits(60, 0);
    EXPECT_FALSE(decoding::ReadAbaTrack2(bits).found);
    const std::vector<std::uint8_t> ones{1, 0, 1, 1, 0, 0, 1};
    EXPECT_FALSE(decoding::ReadAbaTrack2(ones).found);
}

} // namespace
