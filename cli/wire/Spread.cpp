#include "wire/Spread.h"

#include <algorithm>

namespace twdecode {

namespace {

constexpr std::size_t Microseconds = 65536;

} // namespace

Spread SpreadOf(std::span<std::int64_t> values) {
    Spread spread;
    if (values.empty()) {
        return spread;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    spread.median = *middle;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    spread.min = *low;
    spread.max = *high;
    spread.count = values.size();
    return spread;
}

void SpreadCounter::Add(std::int64_t duration) {
    if (perMicrosecond_.empty()) {
        perMicrosecond_.assign(Microseconds, 0);
        spread_.min = spread_.max = duration;
    }
    spread_.min = std::min(spread_.min, duration);
    spread_.max = std::max(spread_.max, duration);
    ++spread_.count;
    const auto slot = static_cast<std::size_t>(
        std::clamp<std::int64_t>(duration / 1000, 0, static_cast<std::int64_t>(Microseconds) - 1));
    ++perMicrosecond_[slot];
}

Spread SpreadCounter::Result() const {
    Spread spread = spread_;
    std::uint64_t seen = 0;
    for (std::size_t slot = 0; slot < perMicrosecond_.size(); ++slot) {
        seen += perMicrosecond_[slot];
        if (seen > spread_.count / 2) {
            spread.median =
                std::clamp(static_cast<std::int64_t>(slot) * 1000 + 500, spread.min, spread.max);
            break;
        }
    }
    return spread;
}

} // namespace twdecode
