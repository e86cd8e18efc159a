#include "decoding/frames/Substring.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>

namespace decoding {
namespace {

struct SubstringCase {
    std::string_view text;
    std::int32_t start;
    std::int32_t count;
    std::string_view part;
};

TEST(Substring, TakesWhatLiesInsideTheTextAndNeverFails) {
    const SubstringCase table[] = {
        {"abc", 1, 3, "abc"},
        {"abc", 2, 1, "b"},
        {"abc", 0, 2, "ab"},
        {"abc", -5, 2, "ab"},
        {"abc", 4, 1, ""},
        {"abc", 1, -1, ""},
        {"abc", 1, 0, ""},
        {"abc", 2, 10, "bc"},
        {"abc", 3, 1, "c"},
        {"", 1, 1, ""},
        {"", 0, 5, ""},
        {"abc", INT_MIN, 2, "ab"},
        {"abc", INT_MIN, INT_MAX, "abc"},
        {"abc", 2, INT_MAX, "bc"},
        {"abc", INT_MAX, INT_MAX, ""},
        {"abc", INT_MAX, 1, ""},
        {"abc", 1, INT_MIN, ""},
        {"abc", INT_MIN, INT_MIN, ""},
    };
    for (const auto& [text, start, count, part] : table) {
        SCOPED_TRACE(testing::Message() << '"' << text << "\" from " << start << ", " << count);
        EXPECT_EQ(Substring(text, start, count), part);
    }
}

} // namespace
} // namespace decoding
