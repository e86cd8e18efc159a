#include "decoding/frames/Wiegand.h"

#include "decoding/frames/ConversionFailure.h"
#include "decoding/frames/DisplayFormat.h"
#include "decoding/frames/WholeNumber.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>

namespace decoding {
namespace {

// A 26-bit frame with system code 123, card number 4567, leading parity 1 and
// trailing parity 0, as raw bytes 2 to 7.
const FrameByteTexts ExampleBytes = {"0", "0", "128", "235", "136", "189"};
const std::string ExampleRawBits = "10111101"
                                   "10001000"
                                   "11101011"
                                   "10000000"
                                   "00000000"
                                   "00000000";
const std::string ExampleCardBits = "10111101100010001110101110";

std::string Zeros(std::size_t count) {
    return std::string(count, '0');
}

TEST(RawBitsOf, JoinsBytes7To2AndKeepsEveryDigitOfLargeBytes) {
    const std::pair<FrameByteTexts, std::string> table[] = {
        {ExampleBytes, ExampleRawBits},
        {{"0", "0", "0", "0", "0", "0"}, Zeros(48)},
        {{"0", "0", "0", "0", "0", "256"}, "100000000" + Zeros(40)},
        {{"0", "0", "999", "0", "0", "0"}, Zeros(24) + "1111100111" + Zeros(16)},
        {{"2147483647", "0", "0", "0", "0", "0"}, Zeros(40) + std::string(31, '1')},
    };
    for (const auto& [bytes, rawBits] : table) {
        SCOPED_TRACE(rawBits);
        EXPECT_EQ(RawBitsOf(bytes), rawBits);
    }
}

TEST(RawBitsOf, AByteTextThatIsNotANumberFails) {
    try {
        RawBitsOf({"0", "0", "", "0", "0", "0"});
        ADD_FAILURE() << "converted";
    } catch (const ConversionFailure& failure) {
        EXPECT_EQ(failure.OffendingText(), "");
    }
}

TEST(CardBitsOf, TakesTheFirstNBitsOrAllThereAre) {
    const std::pair<std::int32_t, std::string> table[] = {
        {26, ExampleCardBits},
        {1, "1"},
        {0, ""},
        {-1, ""},
        {INT_MIN, ""},
        {48, ExampleRawBits},
        {60, ExampleRawBits},
        {INT_MAX, ExampleRawBits},
    };
    for (const auto& [frameLength, cardBits] : table) {
        SCOPED_TRACE(frameLength);
        EXPECT_EQ(CardBitsOf(ExampleRawBits, frameLength), cardBits);
    }
}

TEST(DefaultHalf, IsHalfOfTheFrameWithoutParityTruncatedTowardZero) {
    const std::pair<std::int32_t, std::int32_t> table[] = {
        {26, 12},
        {27, 12},
        {2, 0},
        {1, 0},
        {0, -1},
        {-1, -1},
        {48, 23},
        {255, 126},
        {INT_MAX, 1073741822},
        {INT_MIN, 1073741823},
    };
    for (const auto& [frameLength, half] : table) {
        SCOPED_TRACE(frameLength);
        EXPECT_EQ(DefaultHalf(frameLength), half);
    }
}

struct FieldsCase {
    std::string cardBits;
    std::int32_t NBSC;
    std::int32_t NBID;
    DecodedValue SCValue;
    DecodedValue IDValue;
};

TEST(ExtractFields, SystemCodeFollowsLeadingParityAndCardNumberEndsBeforeTrailingParity) {
    const std::string gapOfOneBit = "1000000000001"
                                    "1"
                                    "0000000000010";
    const FieldsCase table[] = {
        {ExampleCardBits, 12, 12, 1969, 471},
        {ExampleCardBits, 8, 16, 123, 4567},
        {ExampleCardBits, 0, 24, 0, 8065495},
        {ExampleCardBits, 24, 0, 8065495, 0},
        // Counts short of the frame leave the middle bit to neither field.
        {gapOfOneBit, 12, 12, 1, 1},
        // Counts beyond the frame make the fields overlap.
        {ExampleCardBits, 20, 20, 504093, 725463},
        // A card number of L bits or more starts at the first bit, parity included.
        {ExampleCardBits, 0, 26, 0, 49685422},
        {ExampleCardBits, 0, 30, 0, 49685422},
        {ExampleCardBits, -1, -1, 0, 0},
        {"", 12, 12, 0, 0},
    };
    for (const auto& [cardBits, NBSC, NBID, SCValue, IDValue] : table) {
        SCOPED_TRACE(testing::Message() << cardBits << " split " << NBSC << "/" << NBID);
        const WiegandFields fields = ExtractFields(cardBits, NBSC, NBID);
        EXPECT_EQ(fields.SCValue, SCValue);
        EXPECT_EQ(fields.IDValue, IDValue);
    }
}

TEST(ExtractFields, ExtremeCountsStayWithinTheBits) {
    const FieldsCase table[] = {
        {ExampleCardBits, INT_MAX, INT_MAX, 16130990, 49685422},
        {ExampleCardBits, INT_MIN, INT_MIN, 0, 0},
        {ExampleCardBits, INT_MAX, INT_MIN, 16130990, 0},
        {"", INT_MAX, INT_MAX, 0, 0},
        {"", INT_MIN, INT_MIN, 0, 0},
    };
    for (const auto& [cardBits, NBSC, NBID, SCValue, IDValue] : table) {
        SCOPED_TRACE(testing::Message() << cardBits << " split " << NBSC << "/" << NBID);
        const WiegandFields fields = ExtractFields(cardBits, NBSC, NBID);
        EXPECT_EQ(fields.SCValue, SCValue);
        EXPECT_EQ(fields.IDValue, IDValue);
    }
}

TEST(ExtractFields, ParityBitsDoNotMatterWhenTheSplitFillsTheFrame) {
    std::string flippedParity = ExampleCardBits;
    flippedParity.front() = '0';
    flippedParity.back() = '1';
    for (const auto& [NBSC, NBID] : {std::pair{0, 24}, {8, 16}, {12, 12}, {24, 0}}) {
        SCOPED_TRACE(testing::Message() << "split " << NBSC << "/" << NBID);
        const WiegandFields original = ExtractFields(ExampleCardBits, NBSC, NBID);
        const WiegandFields flipped = ExtractFields(flippedParity, NBSC, NBID);
        EXPECT_EQ(flipped.SCValue, original.SCValue);
        EXPECT_EQ(flipped.IDValue, original.IDValue);
    }
}

struct ReadCase {
    FrameByteTexts bytes2To7;
    std::string_view frameLengthText;
    std::int32_t NBSC;
    std::int32_t NBID;
    std::string_view systemCode;
    std::string_view cardNumber;
};

// From the raw-byte texts to the texts shown, as the window chains the steps.
TEST(WiegandDecoding, CardReadsDecodeToTheShownNumbers) {
    const FrameByteTexts clearedFirstBit = {"0", "0", "128", "235", "136", "61"};
    const FrameByteTexts lastByteThree = {"3", "0", "0", "0", "0", "0"};
    const FrameByteTexts hugeByte7 = {"0", "0", "0", "0", "0", "2147483647"};
    const ReadCase table[] = {
        {ExampleBytes, "26", 12, 12, "1969", "471"},
        {ExampleBytes, "26", 8, 16, "123", "4567"},
        {ExampleBytes, "0", 12, 12, "0", "0"},
        // Longer than the 48 bits there are: the card number takes all of them.
        {ExampleBytes, "100", 0, 98, "0", "208395764236288"},
        {clearedFirstBit, "100", 0, 98, "0", "67658275880960"},
        // Of 48 bits the card number ends at bit 47.
        {lastByteThree, "60", 0, 2, "0", "1"},
        {hugeByte7, "26", 12, 12, "4095", "4095"},
        {hugeByte7, "71", 0, 71, "0", "2.36118324033531E21"},
    };
    for (const auto& [bytes, frameLengthText, NBSC, NBID, systemCode, cardNumber] : table) {
        SCOPED_TRACE(testing::Message() << "N " << frameLengthText << " split " << NBSC << "/"
                                        << NBID << " byte 7 " << bytes[5]);
        const std::string cardBits =
            CardBitsOf(RawBitsOf(bytes), ParseWholeNumber(frameLengthText));
        const WiegandFields fields = ExtractFields(cardBits, NBSC, NBID);
        EXPECT_EQ(ValueText(fields.SCValue, "."), systemCode);
        EXPECT_EQ(ValueText(fields.IDValue, "."), cardNumber);
    }
}

} // namespace
} // namespace decoding
