#pragma once

#include <cstdint>
#include <optional>

namespace twdecode {

// What a Wiegand line may do and still be read by every panel: the
// published limits of a pulse and of the time from one pulse to the next,
// and the idle time that ends a frame. All in nanoseconds.
struct WireLimits {
    std::int64_t frameGap = 25'000'000;
    std::int64_t shortestPulse = 20'000;
    std::int64_t longestPulse = 100'000;
    std::int64_t shortestInterval = 200'000;
    std::int64_t longestInterval = 20'000'000;
};

// How a capture's channels become the two data lines.
struct WireSettings {
    WireLimits limits;
    std::optional<int> d0;     // --d0 N: the channel of D0, counted from 0
    std::optional<int> d1;     // --d1 N
    bool activeHigh = false;   // --inverser: pulses go high, not low
    bool clockAndData = false; // --horloge-donnees: every frame is clock and data
};

} // namespace twdecode
