#include "decoding/frames/DisplayFormat.h"

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace decoding {
namespace {

// A locale with a decimal comma, used only when the machine has one.
constexpr const char* CommaLocale = "fr_FR.UTF-8";

TEST(CountText, IsPlainDigitsWithASignWhenNegative) {
    const std::pair<std::int32_t, std::string_view> table[] = {
        {0, "0"}, {26, "26"}, {-1, "-1"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& [count, text] : table) {
        EXPECT_EQ(CountText(count), text);
    }
}

struct ValueCase {
    DecodedValue value;
    std::string_view text;
};

TEST(ValueText, ShowsUpTo15DigitsPlainAndLongerValuesWith15SignificantDigits) {
    const ValueCase table[] = {
        {0, "0"},
        {123, "123"},
        {281474976710655, "281474976710655"},
        {999999999999999, "999999999999999"},
        {1000000000000000, "1E15"},
        {1000000000000024, "1.00000000000002E15"},
        {1000000000000025, "1.00000000000003E15"},
        {1234567890123456, "1.23456789012346E15"},
        {9999999999999994, "9.99999999999999E15"},
        {9999999999999995, "1E16"},
        {std::ldexp(1.0L, 52) - 1, "4.5035996273705E15"},
        {std::ldexp(1.0L, 60), "1.15292150460685E18"},
        {std::ldexp(1.0L, 64), "1.84467440737096E19"},
        {std::ldexp(1.0L, 70) - std::ldexp(1.0L, 40), "1.1805916196179E21"},
        {std::ldexp(1.0L, 1000), "1.07150860718627E301"},
        {std::ldexp(1.0L, 16383), "5.94865747678616E4931"},
    };
    for (const auto& [value, text] : table) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ValueText(value, "."), text);
    }
}

TEST(ValueText, UsesTheGivenSeparatorOnlyWhenDigitsFollowTheFirst) {
    const ValueCase table[] = {
        {123, "123"},
        {1000000000000000, "1E15"},
        {1000000000000025, "1,00000000000003E15"},
        {9999999999999995, "1E16"},
        {std::ldexp(1.0L, 60), "1,15292150460685E18"},
    };
    for (const auto& [value, text] : table) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ValueText(value, ","), text);
    }
}

TEST(ValueText, NegativeFractionalAndNonFiniteValues) {
    constexpr DecodedValue infinity = std::numeric_limits<DecodedValue>::infinity();
    const ValueCase table[] = {
        {-123, "-123"},
        {-std::ldexp(1.0L, 60), "-1.15292150460685E18"},
        {-0.0L, "0"},
        {12.9L, "12"},
        {-12.9L, "-12"},
        {-0.5L, "0"},
        {infinity, "INF"},
        {-infinity, "-INF"},
        {std::numeric_limits<DecodedValue>::quiet_NaN(), "NAN"},
    };
    for (const auto& [value, text] : table) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ValueText(value, "."), text);
    }
}

TEST(ValueText, WithoutSeparatorArgumentUsesTheRegionalOne) {
    EXPECT_EQ(ValueText(std::ldexp(1.0L, 60)),
              "1" + RegionalDecimalSeparator() + "15292150460685E18");
    EXPECT_EQ(ValueText(471), "471");
}

TEST(ValueText, DoesNotDependOnTheGlobalLocale) {
    if (std::setlocale(LC_ALL, CommaLocale) == nullptr) {
        GTEST_SKIP() << CommaLocale << " is not installed";
    }
    const std::string large = ValueText(1000000000000025, ".");
    const std::string small = ValueText(1234567, ".");
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(large, "1.00000000000003E15");
    EXPECT_EQ(small, "1234567");
}

#ifdef _WIN32
// On Windows the separator is the one of the user's regional settings, not of
// the C library's locale. scripts/test-windows starts Wine with a French user
// locale and says which separator that gives.
TEST(RegionalDecimalSeparator, ComesFromTheUsersRegionalSettings) {
    const char* expected = std::getenv("TW_REGIONAL_DECIMAL_SEPARATOR");
    if (expected == nullptr) {
        GTEST_SKIP() << "TW_REGIONAL_DECIMAL_SEPARATOR does not say the user's separator";
    }
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C");
    EXPECT_EQ(RegionalDecimalSeparator(), expected);
}
#else
// The separator is read once per process, so each environment is tried in a
// fresh child: the "threadsafe" style re-executes the test program. Reading it
// must leave the child's global locale as it started, "C".
void ExpectSeparatorUnder(const char* localeName, const std::string& separator) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("LC_ALL", localeName, 1);
            const bool expected = RegionalDecimalSeparator() == separator;
            const bool globalUntouched = std::string(std::setlocale(LC_ALL, nullptr)) == "C";
            std::exit(expected && globalUntouched ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << "LC_ALL=" << localeName;
}

TEST(RegionalDecimalSeparator, ComesFromTheEnvironmentWithFullStopAsFallback) {
    ExpectSeparatorUnder("C", ".");
    ExpectSeparatorUnder("no_SUCH.locale", ".");
}

TEST(RegionalDecimalSeparator, ComesFromTheEnvironmentWhenItNamesACommaLocale) {
    if (std::setlocale(LC_NUMERIC, CommaLocale) == nullptr) {
        GTEST_SKIP() << CommaLocale << " is not installed";
    }
    std::setlocale(LC_NUMERIC, "C");
    ExpectSeparatorUnder(CommaLocale, ",");
}

#endif

} // namespace
} // namespace decoding
