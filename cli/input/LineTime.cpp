#include "input/LineTime.h"

namespace twdecode {

namespace {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The two digits at `at`, or -1.
int TwoDigits(std::string_view line, std::size_t at) {
    if (at + 2 > line.size() || !IsDigit(line[at]) || !IsDigit(line[at + 1])) {
        return -1;
    }
    return (line[at] - '0') * 10 + (line[at + 1] - '0');
}

// The milliseconds of a fraction of a second from `at`, its digits after
// the third ignored; `end` is left after them.
std::int64_t Fraction(std::string_view line, std::size_t at, std::size_t& end) {
    std::int64_t milliseconds = 0;
    std::int64_t scale = 100;
    for (end = at; end < line.size() && IsDigit(line[end]); ++end, scale /= 10) {
        milliseconds += (line[end] - '0') * scale;
    }
    return milliseconds;
}

// The time whose first colon is at `colon`, or none.
std::optional<std::int64_t> TimeAt(std::string_view line, std::size_t colon) {
    const std::size_t hourDigits = colon >= 2 && IsDigit(line[colon - 2]) ? 2 : 1;
    if (colon < hourDigits || (colon > hourDigits && (IsDigit(line[colon - hourDigits - 1]) ||
                                                      line[colon - hourDigits - 1] == ':'))) {
        return std::nullopt;
    }
    int hour = 0;
    for (std::size_t i = colon - hourDigits; i < colon; ++i) {
        hour = hour * 10 + (line[i] - '0');
    }
    const int minute = TwoDigits(line, colon + 1);
    const int second =
        colon + 3 < line.size() && line[colon + 3] == ':' ? TwoDigits(line, colon + 4) : -1;
    if (hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) {
        return std::nullopt;
    }
    std::size_t end = colon + 6;
    std::int64_t milliseconds = 0;
    if (end + 1 < line.size() && (line[end] == '.' || line[end] == ',') && IsDigit(line[end + 1])) {
        milliseconds = Fraction(line, end + 1, end);
    }
    if (end < line.size() && (IsDigit(line[end]) || line[end] == ':')) {
        return std::nullopt;
    }
    return ((hour * 60 + minute) * 60 + second) * std::int64_t{1000} + milliseconds;
}

} // namespace

std::optional<std::int64_t> TimeOfLine(std::string_view line) {
    for (std::size_t colon = line.find(':'); colon != std::string_view::npos;
         colon = line.find(':', colon + 1)) {
        if (colon > 0 && IsDigit(line[colon - 1])) {
            if (const auto time = TimeAt(line, colon)) {
                return time;
            }
        }
    }
    return std::nullopt;
}

} // namespace twdecode
