#include "decoding/frames/BinaryText.h"

#include "decoding/frames/ConversionFailure.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace decoding {
namespace {

std::string Repeated(char c, std::size_t count) {
    return std::string(count, c);
}

struct DecimalToBinary {
    std::string_view decimalText;
    std::string binaryText;
};

TEST(DecToBin, GivesAtLeastEightDigitsAndNeverCuts) {
    const DecimalToBinary table[] = {
        {"0", "00000000"},     {"5", "00000101"},
        {"255", "11111111"},   {"256", "100000000"},
        {"999", "1111100111"}, {" 007", "00000111"},
        {"$FF", "11111111"},   {"2147483647", Repeated('1', 31)},
    };
    for (const auto& [decimalText, binaryText] : table) {
        SCOPED_TRACE(decimalText);
        EXPECT_EQ(DecToBin(decimalText), binaryText);
    }
}

TEST(DecToBin, NegativeNumbersGiveTheDigitsOfTheirMagnitude) {
    const DecimalToBinary table[] = {
        {"-3", "00000011"},
        {"-256", "100000000"},
        {"$FFFFFFFF", "00000001"},
        {"-2147483647", Repeated('1', 31)},
        {"-2147483648", "1" + Repeated('0', 31)},
        {"$80000000", "1" + Repeated('0', 31)},
    };
    for (const auto& [decimalText, binaryText] : table) {
        SCOPED_TRACE(decimalText);
        EXPECT_EQ(DecToBin(decimalText), binaryText);
    }
}

TEST(DecToBin, TextThatIsNotANumberFailsWithItsText) {
    for (const std::string_view text : {"", "1 ", "2147483648"}) {
        SCOPED_TRACE(text);
        try {
            DecToBin(text);
            ADD_FAILURE() << "converted";
        } catch (const ConversionFailure& failure) {
            EXPECT_EQ(failure.OffendingText(), text);
        }
    }
}

struct BinaryToValue {
    std::string binaryText;
    DecodedValue value;
};

TEST(BinToDec, AddsAPowerOfTwoForEveryOne) {
    const BinaryToValue table[] = {
        {"", 0},
        {"0", 0},
        {"00000101", 5},
        {"1x1", 5},
        {"2 1", 1},
        {"0000000000000001", 1},
        {"10111101100010001110101110", 49685422},
        {Repeated('1', 46), 70368744177663},
        {Repeated('1', 48), 281474976710655},
        {Repeated('1', 64), 18446744073709551615.0L},
        {"1" + Repeated('0', 64), std::ldexp(1.0L, 64)},
    };
    for (const auto& [binaryText, value] : table) {
        SCOPED_TRACE(binaryText);
        EXPECT_EQ(BinToDec(binaryText), value);
    }
}

TEST(BinToDec, EveryWholeNumberBelow2To64IsExact) {
    // Neighbours of 2^64 - 1 differ only in the lowest bit; a double would
    // merge them.
    const std::string allOnes = Repeated('1', 64);
    const std::string lastBitClear = Repeated('1', 63) + "0";
    EXPECT_EQ(BinToDec(allOnes) - BinToDec(lastBitClear), 1.0L);
}

TEST(BinToDec, BeyondTheMantissaEveryAdditionRounds) {
    // 2^65 + 2 + 1: adding 2 to 2^65 is a tie rounded to even (2^65), then 1 is
    // lost; summing the exact value at once would round to 2^65 + 4.
    const std::string text = "1" + Repeated('0', 63) + "11";
    EXPECT_EQ(BinToDec(text), std::ldexp(1.0L, 65));
}

TEST(BinToDec, VeryLongTextsReachInfinityWithoutFailing) {
    EXPECT_EQ(BinToDec("1" + Repeated('0', 16383)), std::ldexp(1.0L, 16383));
    EXPECT_TRUE(std::isinf(BinToDec("1" + Repeated('0', 16384))));
    EXPECT_TRUE(std::isinf(BinToDec(Repeated('1', 100000))));
    EXPECT_EQ(BinToDec(Repeated('0', 100000) + "1"), 1.0L);
}

TEST(BinaryText, DecodingTheDigitsOfANumberGivesItsMagnitude) {
    for (const std::string_view text :
         {"0", "1", "26", "255", "-255", "65536", "2147483647", "-2147483648"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(BinToDec(DecToBin(text)), std::fabs(std::stold(std::string(text))));
    }
}

} // namespace
} // namespace decoding
