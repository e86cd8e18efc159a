#include "decoding/CardFormat.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace decoding {
namespace {

std::vector<std::int32_t> Positions(std::uint64_t mask, std::int32_t length) {
    std::vector<std::int32_t> positions;
    for (std::int32_t position = 1; position <= length; ++position) {
        if ((mask & PositionMask(length, position)) != 0) {
            positions.push_back(position);
        }
    }
    return positions;
}

std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> positions;
    for (std::int32_t position = from; position <= to; ++position) {
        positions.push_back(position);
    }
    return positions;
}

TEST(StandardFormat, SharesTheMiddleBitWhenTheDataBitsAreOdd) {
    const CardFormat odd = StandardFormat(27, 12);
    ASSERT_EQ(odd.ruleCount, 2U);
    EXPECT_EQ(Positions(CoveredMask(odd.rules[0], 27), 27), Range(2, 14));
    EXPECT_EQ(Positions(CoveredMask(odd.rules[1], 27), 27), Range(14, 26));
    EXPECT_EQ(odd.rules[1].bit, 27);
    EXPECT_EQ(odd.facility.first, 2);
    EXPECT_EQ(odd.facility.last, 13);
    EXPECT_EQ(odd.cardNumber.first, 14);
    EXPECT_EQ(odd.cardNumber.last, 26);

    // 26 bits: the parity of the common 26-bit card, whatever the split.
    const CardFormat standard = StandardFormat(26, 8);
    EXPECT_EQ(Positions(CoveredMask(standard.rules[0], 26), 26), Range(2, 13));
    EXPECT_EQ(Positions(CoveredMask(standard.rules[1], 26), 26), Range(14, 25));
    EXPECT_EQ(StandardFormat(2, 0).ruleCount, 0U);
    EXPECT_EQ(StandardFormat(3, 0).ruleCount, 2U);
}

// Encoding then checking gives back the values with every parity correct,
// and any single flipped bit is caught by a parity bit or changes a value.
TEST(Encode, RoundTripsEveryLengthAndCatchesEverySingleBitError) {
    std::mt19937_64 random(7);
    std::vector<CardFormat> formats;
    for (std::int32_t length = 3; length <= LargestFrameLength; ++length) {
        formats.push_back(StandardFormat(length, DefaultSplit(length).NBSC));
    }
    for (const CardFormat& format : formats) {
        SCOPED_TRACE(std::string(format.name) + " " + std::to_string(format.length));
        const std::uint64_t largestFacility = LargestValue(format.facility);
        const std::uint64_t largestCard = LargestValue(format.cardNumber);
        for (int trial = 0; trial < 200; ++trial) {
            const std::uint64_t facility = trial == 0   ? 0
                                           : trial == 1 ? largestFacility
                                                        : random() & largestFacility;
            const std::uint64_t card = trial == 0   ? 0
                                       : trial == 1 ? largestCard
                                                    : random() & largestCard;
            const Encoding encoding = Encode(format, facility, card);
            ASSERT_EQ(encoding.fault, EncodingFault::None);
            ASSERT_EQ(encoding.frame.length, format.length);
            ASSERT_EQ(encoding.frame.bits >> format.length, 0U);
            ASSERT_EQ(FieldValue(encoding.frame, format.facility), facility);
            ASSERT_EQ(FieldValue(encoding.frame, format.cardNumber), card);
            ASSERT_TRUE(CheckParity(encoding.frame, format.Rules()).Correct());
            for (std::int32_t position = 1; position <= format.length; ++position) {
                Frame flipped = encoding.frame;
                flipped.bits ^= PositionMask(format.length, position);
                ASSERT_FALSE(CheckParity(flipped, format.Rules()).Correct()) << position;
            }
        }
    }
}

TEST(Encode, AValueBeyondItsFieldIsRefused) {
    const CardFormat split = StandardFormat(26, 8);
    EXPECT_EQ(Encode(split, 256, 0).fault, EncodingFault::FacilityTooLarge);
    EXPECT_EQ(Encode(split, 255, 65536).fault, EncodingFault::CardNumberTooLarge);
    EXPECT_EQ(Encode(split, 255, 65535).fault, EncodingFault::None);
    // No system code at all: the card number takes every data bit.
    const CardFormat cardOnly = StandardFormat(37, 0);
    EXPECT_EQ(Encode(cardOnly, 1, 0).fault, EncodingFault::FacilityTooLarge);
    EXPECT_EQ(LargestValue(cardOnly.cardNumber), (std::uint64_t{1} << 35) - 1);
}

TEST(CheckParity, NamesTheWrongBitsInFrameOrder) {
    // Rules computed in another order than the bits they set.
    const ParityRule rules[] = {{35, Parity::Odd, 2, 34}, {1, Parity::Odd, 2, 35}};
    const ParityVerdict verdict = CheckParity({35, 0}, rules);
    ASSERT_EQ(verdict.wrongCount, 2U);
    EXPECT_EQ(verdict.wrongBits[0], 1);
    EXPECT_EQ(verdict.wrongBits[1], 35);
    const ParityVerdict h10301 =
        CheckParity({26, 0x2F623AE ^ 0x2000001}, StandardFormat(26, 8).Rules());
    ASSERT_EQ(h10301.wrongCount, 2U);
    EXPECT_EQ(h10301.wrongBits[0], 1);
    EXPECT_EQ(h10301.wrongBits[1], 26);
}

} // namespace
} // namespace decoding
