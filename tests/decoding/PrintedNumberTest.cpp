// The number printed on a card, in the forms cards and badge lists carry it.
#include "decoding/printed/PrintedNumber.h"

#include <gtest/gtest.h>
#include <string>

namespace decoding {
namespace {

TEST(PrintedNumber, ReadsEveryFormCardsCarry) {
    const struct {
        std::string text;
        std::optional<std::uint64_t> site;
        std::uint64_t card;
    } cases[] = {
        {"4567", std::nullopt, 4567},
        {"04567", std::nullopt, 4567},
        {"8065495", std::nullopt, 8065495},
        {"123 4567", 123, 4567},
        {"123/4567", 123, 4567},
        {"077,30211", 77, 30211},
        {"123:4567", 123, 4567},
        {"123-4567", 123, 4567},
        {"  123 / 4567\t", 123, 4567},
        {"123\xC2\xA0"
         "4567",
         123, 4567},
        {"18446744073709551615", std::nullopt, 18446744073709551615U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<PrintedNumber> printed = ParsePrintedNumber(c.text);
        ASSERT_TRUE(printed.has_value());
        EXPECT_EQ(printed->siteCode, c.site);
        EXPECT_EQ(printed->cardNumber, c.card);
        EXPECT_EQ(printed->MayBeDataBits(), !c.site.has_value());
    }
}

TEST(PrintedNumber, RefusesWhatIsNoPrintedNumber) {
    for (const std::string text :
         {"", "   ", "12a", "0x4567", "123//4567", "123/4567/8", "123/", "/4567", "-4567",
          "123 ; 4567", "123..4567", "18446744073709551616", "1/18446744073709551616"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParsePrintedNumber(text).has_value());
    }
}

} // namespace
} // namespace decoding
