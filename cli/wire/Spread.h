#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace twdecode {

// The smallest, middle and largest of a set of durations (nanoseconds).
struct Spread {
    std::int64_t min = 0;
    std::int64_t median = 0;
    std::int64_t max = 0;
    std::uint64_t count = 0;
};

// The spread of a few values, which it reorders.
Spread SpreadOf(std::span<std::int64_t> values);

// The spread of any number of durations in flat memory: exact extremes, the
// median to the microsecond (durations past 65 ms count as 65 ms for it).
class SpreadCounter {
public:
    void Add(std::int64_t duration);
    Spread Result() const;

private:
    std::vector<std::uint32_t> perMicrosecond_;
    Spread spread_;
};

} // namespace twdecode
