#include "decoding/frames/WholeNumber.h"

#include "decoding/frames/ConversionFailure.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace decoding {
namespace {

struct ParsedText {
    std::string_view text;
    std::int32_t value;
};

TEST(ParseWholeNumber, ReadsDecimalAndHexadecimalForms) {
    const ParsedText table[] = {
        {"0", 0},
        {"00", 0},
        {"007", 7},
        {"255", 255},
        {" 12", 12},
        {"    12", 12},
        {"+5", 5},
        {"-3", -3},
        {"-0", 0},
        {"  -42", -42},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"+0002147483647", INT_MAX},
        {"$FF", 255},
        {"xFF", 255},
        {"XfF", 255},
        {"0xF", 15},
        {"0Xa", 10},
        {"$0", 0},
        {" $10", 16},
        {"$FFFFFFFF", -1},
        {"$80000000", INT_MIN},
        {"$7fffffff", INT_MAX},
        {"0x000000000001", 1},
        {"x0000DEADbeef", static_cast<std::int32_t>(0xDEADBEEFu)},
    };
    for (const auto& [text, value] : table) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseWholeNumber(text), value);
    }
}

TEST(ParseWholeNumber, RejectsEverythingElseNamingTheWholeText) {
    const std::string_view table[] = {
        "",     " ",   "   ", "12 ",        "1 2",        "\t12",        "12\n",
        "+",    "-",   "+-1", "--1",        "$",          "x",           "0x",
        "0X",   "-$1", "+$1", "-0x1",       "+xF",        "$ 1",         "0x 1",
        "x0x1", "$G",  "0xg", "$100000000", "2147483648", "-2147483649", "99999999999999999999999",
        "1.5",  "1,5", "1e3", "0b1",        "abc",        "12a",         "\xD9\xA3",
    };
    for (const std::string_view text : table) {
        SCOPED_TRACE(text);
        try {
            ParseWholeNumber(text);
            ADD_FAILURE() << "parsed";
        } catch (const ConversionFailure& failure) {
            EXPECT_EQ(failure.OffendingText(), text);
            EXPECT_EQ(failure.what(),
                      "'" + std::string(text) + "' n'est pas une valeur entière correcte");
        }
    }
}

TEST(ConversionFailure, MessageQuotesTheTextWithoutClosingFullStop) {
    EXPECT_STREQ(ConversionFailure("").what(), "'' n'est pas une valeur enti\xC3\xA8re correcte");
    EXPECT_STREQ(ConversionFailure(" 12 ").what(),
                 "' 12 ' n'est pas une valeur enti\xC3\xA8re correcte");
}

} // namespace
} // namespace decoding
