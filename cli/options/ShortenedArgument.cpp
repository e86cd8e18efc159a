#include "options/ShortenedArgument.h"

#include "text/Utf8Text.h"

namespace twdecode {

namespace {

// Longer than any option name or sensible value, short enough for one line.
constexpr std::size_t LongestShown = 40;

} // namespace

std::string ShortenedArgument(std::string_view argument) {
    std::size_t shown = 0;
    std::size_t characters = 0;
    while (shown < argument.size() && characters < LongestShown) {
        const std::size_t length = Utf8CharacterLength(argument.substr(shown));
        shown += length == 0 ? 1 : length;
        ++characters;
    }
    std::string text = EscapedUtf8(argument.substr(0, shown));
    if (shown < argument.size()) {
        text += "…";
    }
    return text;
}

} // namespace twdecode
