// The pieces an output line is made of, at the edges of their shortcuts:
// numbers around the two-digit table and its four-digit use, hex of every length, odd and even
// digit counts.
#include "io/TextPieces.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace twdecode {
namespace {

std::string UnsignedText(std::uint64_t value) {
    char room[24];
    return std::string(room, pieces::Unsigned(room, value));
}

TEST(TextPieces, UnsignedWritesEveryNumberAsDecimal) {
    for (std::uint64_t value = 0; value <= 10100; ++value) {
        EXPECT_EQ(UnsignedText(value), std::to_string(value));
    }
    for (const std::uint64_t value :
         {std::uint64_t{10'000'001}, std::uint64_t{12'340'056}, std::uint64_t{99'999'999},
          std::uint64_t{100'000'000}, std::numeric_limits<std::uint64_t>::max()}) {
        EXPECT_EQ(UnsignedText(value), std::to_string(value));
    }
    std::mt19937_64 random(10);
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t value = random() % 200'000'000;
        EXPECT_EQ(UnsignedText(value), std::to_string(value));
    }
}

TEST(TextPieces, HexWritesOneDigitPerFourBitsRoundedUp) {
    std::mt19937_64 random(16);
    for (std::int32_t length = 1; length <= decoding::WidestFrameLength; ++length) {
        for (int i = 0; i < 50; ++i) {
            const decoding::Frame frame{length, random() & decoding::LowBits(length)};
            char expected[24];
            std::snprintf(expected, sizeof expected, "%0*llX", (length + 3) / 4,
                          static_cast<unsigned long long>(frame.bits));
            char room[24];
            EXPECT_EQ(std::string(room, pieces::Hex(room, frame)), expected) << length;
        }
    }
}

} // namespace
} // namespace twdecode
