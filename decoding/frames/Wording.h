#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace decoding {

// The small pieces every French message and every reader of names and
// numbers share, written once.

// « text »: a name or value inside a message.
std::string Quoted(std::string_view text);

// "0 position", "1 position", "2 positions": French keeps the singular below 2.
std::string Counted(long long count, std::string_view noun);

// "1 bit", "26 bits".
inline std::string BitCount(long long count) {
    return Counted(count, "bit");
}

// What goes before item `index` of a French list of `count` items: nothing
// before the first, " et " before the last, ", " before the others, so that
// the list reads « a, b et c ».
constexpr std::string_view ListSeparator(std::size_t index, std::size_t count) {
    return index == 0 ? "" : index + 1 == count ? " et " : ", ";
}

// The texts (strings or views) joined as a French list: "H10301",
// "H10304 et H10302", "H10304, H10302 et MDI37".
template <typename Texts> std::string JoinedList(const Texts& texts) {
    std::string joined;
    std::size_t index = 0;
    for (const auto& text : texts) {
        joined += ListSeparator(index++, std::size(texts));
        joined += text;
    }
    return joined;
}

// Whether two names are the same letters, ASCII case aside.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// Whether the text is one or more decimal digits and nothing else.
inline bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The text without the blanks around it: spaces, tabs, carriage returns,
// and the non-breaking spaces that text copied from a document or a web page
// carries.
std::string_view Trimmed(std::string_view text);

} // namespace decoding
