#pragma once

#include "options/Job.h"

#include <cstdint>
#include <initializer_list>

namespace twdecode {

// The jobs an option goes with. Given in a run that does another job, the
// option is refused: a choice about Wiegand reads means nothing when
// encoding, and a card's values mean nothing when decoding.
class JobSet {
public:
    constexpr JobSet(std::initializer_list<Job> jobs) {
        for (const Job job : jobs) {
            bits_ |= Bit(job);
        }
    }
    constexpr bool Has(Job job) const { return (bits_ & Bit(job)) != 0; }

private:
    static constexpr std::uint8_t Bit(Job job) {
        return static_cast<std::uint8_t>(1U << static_cast<unsigned>(job));
    }
    std::uint8_t bits_ = 0;
};

} // namespace twdecode
