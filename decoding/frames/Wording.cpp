#include "decoding/frames/Wording.h"

#include <algorithm>

namespace decoding {

namespace {

constexpr std::string_view NonBreakingSpace = "\xC2\xA0";

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string Quoted(std::string_view text) {
    return "« " + std::string(text) + " »";
}

std::string Counted(long long count, std::string_view noun) {
    const bool singular = count > -2 && count < 2;
    return std::to_string(count) + " " + std::string(noun) + (singular ? "" : "s");
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trimmed(std::string_view text) {
    for (;;) {
        if (!text.empty() && IsBlank(text.front())) {
            text.remove_prefix(1);
        } else if (text.starts_with(NonBreakingSpace)) {
            text.remove_prefix(NonBreakingSpace.size());
        } else if (!text.empty() && IsBlank(text.back())) {
            text.remove_suffix(1);
        } else if (text.ends_with(NonBreakingSpace)) {
            text.remove_suffix(NonBreakingSpace.size());
        } else {
            return text;
        }
    }
}

} // namespace decoding
