#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace twdecode {

// What the wire said of one frame read from a capture, for the report's
// columns: when it came, how its pulses were sent (nanoseconds) and what is
// wrong with it.
struct WireFacts {
    struct Range {
        std::int64_t min = 0;
        std::int64_t median = 0;
        std::int64_t max = 0;
        bool measured = false; // none for the intervals of a frame of one bit
    };
    std::int64_t time = 0; // the first pulse's start in the capture
    Range widths;
    Range intervals;
    std::int64_t duration = 0;
    // Against a Wiegand reader's limits: a clock-and-data reader has none.
    bool checked = true;
    bool withinLimits = true; // pulses and intervals within the admitted limits
    std::vector<std::string> faults;
};

// A magnetic track 2 read from a clock-and-data frame (or typed as bits):
// its characters, sentinels included, what the window shows of it, and its
// checks in words.
struct TrackFacts {
    std::string characters;
    std::string content;
    std::string checks;
    bool sound = false; // parity, end sentinel and LRC all correct
};

// Nanoseconds as whole microseconds, to the nearest.
inline std::uint64_t WholeMicroseconds(std::int64_t nanoseconds) {
    return nanoseconds <= 0 ? 0 : static_cast<std::uint64_t>((nanoseconds + 500) / 1000);
}

} // namespace twdecode
