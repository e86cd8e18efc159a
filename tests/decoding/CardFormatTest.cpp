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

TEST(CardFormat, NamesAreFoundWithoutRegardToCase) {
    for (const char* name : {"H10301", "h10301", "c1000-35", "H10304"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(FindFormat(name), nullptr);
    }
    EXPECT_EQ(FindFormat("h10301")->length, 26);
    EXPECT_EQ(FindFormat("H1030"), nullptr);
    EXPECT_EQ(FindFormat(""), nullptr);
}

TEST(CardFormat, TheWorkedExampleIsH10301WithCorrectParity) {
    const CardFormat& h10301 = *FindFormat("H10301");
    const Frame example{26, 0x2F623AE};
    EXPECT_EQ(FieldValue(example, h10301.facility), 123U);
    EXPECT_EQ(FieldValue(example, h10301.cardNumber), 4567U);
    EXPECT_TRUE(CheckParity(example, h10301.Rules()).Correct());
    const Encoding encoding = Encode(h10301, 123, 4567);
    EXPECT_EQ(encoding.fault, EncodingFault::None);
    EXPECT_EQ(encoding.frame, example);
}

// The covered positions written out as the format descriptions list them.
TEST(CardFormat, ParityRulesCoverThePositionsOfTheirDescription) {
    struct Row {
        const char* format;
        std::int32_t bit;
        std::vector<std::int32_t> covered;
    };
    std::vector<std::int32_t> corporateEven;
    std::vector<std::int32_t> corporateOdd;
    for (std::int32_t position = 3; position <= 34; ++position) {
        if (position % 3 != 2) {
            corporateEven.push_back(position);
        }
    }
    for (std::int32_t position = 2; position <= 34; ++position) {
        if (position % 3 != 1) {
            corporateOdd.push_back(position);
        }
    }
    EXPECT_EQ((std::vector<std::int32_t>{corporateEven.begin(), corporateEven.begin() + 4}),
              (std::vector<std::int32_t>{3, 4, 6, 7}));
    EXPECT_EQ((std::vector<std::int32_t>{corporateOdd.begin(), corporateOdd.begin() + 4}),
              (std::vector<std::int32_t>{2, 3, 5, 6}));
    const Row table[] = {
        {"H10301", 1, Range(2, 13)},    {"H10301", 26, Range(14, 25)},
        {"H10306", 1, Range(2, 17)},    {"H10306", 34, Range(18, 33)},
        {"C1000-35", 2, corporateEven}, {"C1000-35", 35, corporateOdd},
        {"C1000-35", 1, Range(2, 35)},  {"H10302", 1, Range(2, 19)},
        {"H10302", 37, Range(19, 36)},  {"H10304", 1, Range(2, 19)},
        {"H10304", 37, Range(19, 36)},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.format) + " bit " + std::to_string(row.bit));
        const CardFormat& format = *FindFormat(row.format);
        const ParityRule* rule = nullptr;
        for (const ParityRule& candidate : format.Rules()) {
            rule = candidate.bit == row.bit ? &candidate : rule;
        }
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(Positions(CoveredMask(*rule, format.length), format.length), row.covered);
    }
    EXPECT_EQ(FindFormat("C1000-35")->Rules()[2].parity, Parity::Odd);
    EXPECT_EQ(FindFormat("H10301")->Rules()[0].parity, Parity::Even);
}

// Every position is a parity bit or in exactly one field, and no rule covers
// a parity bit that an encoder computes after it.
TEST(CardFormat, EveryRowIsAConsistentLayout) {
    for (const CardFormat& format : KnownFormats()) {
        SCOPED_TRACE(std::string(format.name));
        std::multiset<std::int32_t> used;
        for (const BitField field : {format.facility, format.cardNumber}) {
            for (std::int32_t position = field.first; field.Present() && position <= field.last;
                 ++position) {
                used.insert(position);
            }
        }
        for (std::size_t i = 0; i < format.ruleCount; ++i) {
            used.insert(format.rules[i].bit);
            for (std::size_t later = i; later < format.ruleCount; ++later) {
                EXPECT_EQ(CoveredMask(format.rules[i], format.length) &
                              PositionMask(format.length, format.rules[later].bit),
                          0U);
            }
        }
        EXPECT_EQ(std::vector<std::int32_t>(used.begin(), used.end()), Range(1, format.length));
    }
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

    const CardFormat& h10301 = *FindFormat("H10301");
    const CardFormat standard = StandardFormat(26, 8);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(CoveredMask(standard.rules[i], 26), CoveredMask(h10301.rules[i], 26));
    }
    EXPECT_EQ(StandardFormat(2, 0).ruleCount, 0U);
    EXPECT_EQ(StandardFormat(3, 0).ruleCount, 2U);
}

// Encoding then checking gives back the values with every parity correct,
// and any single flipped bit is caught by a parity bit or changes a value.
TEST(Encode, RoundTripsEveryFormatAndCatchesEverySingleBitError) {
    std::mt19937_64 random(7);
    std::vector<CardFormat> formats(KnownFormats().begin(), KnownFormats().end());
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
    const CardFormat& h10301 = *FindFormat("H10301");
    EXPECT_EQ(Encode(h10301, 256, 0).fault, EncodingFault::FacilityTooLarge);
    EXPECT_EQ(Encode(h10301, 255, 65536).fault, EncodingFault::CardNumberTooLarge);
    EXPECT_EQ(Encode(h10301, 255, 65535).fault, EncodingFault::None);
    EXPECT_EQ(Encode(*FindFormat("H10302"), 1, 0).fault, EncodingFault::FacilityTooLarge);
    EXPECT_EQ(LargestValue(FindFormat("H10302")->cardNumber), (std::uint64_t{1} << 35) - 1);
}

TEST(CheckParity, NamesTheWrongBitsInFrameOrder) {
    const CardFormat& corporate = *FindFormat("C1000-35");
    const ParityVerdict verdict = CheckParity({35, 0}, corporate.Rules());
    ASSERT_EQ(verdict.wrongCount, 2U);
    EXPECT_EQ(verdict.wrongBits[0], 1);
    EXPECT_EQ(verdict.wrongBits[1], 35);
    const ParityVerdict h10301 =
        CheckParity({26, 0x2F623AE ^ 0x2000001}, FindFormat("H10301")->Rules());
    ASSERT_EQ(h10301.wrongCount, 2U);
    EXPECT_EQ(h10301.wrongBits[0], 1);
    EXPECT_EQ(h10301.wrongBits[1], 26);
}

} // namespace
} // namespace decoding
