#pragma once

#include "decoding/formats/CompiledFormat.h"
#include "decoding/formats/FormatDefinition.h"
#include "decoding/frames/Frame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace decoding {

// The wrong bits of the standard parity, in frame order.
struct ParityVerdict {
    std::array<std::int32_t, 2> wrongBits{};
    std::size_t wrongCount = 0;

    bool Correct() const { return wrongCount == 0; }
};

// The standard parity of every length from 1 to 64 bits, built and compiled
// once, so that neither checking a read nor computing the parity of a
// decimal read builds anything. Their data bits are all card number: the
// parity bits do not depend on the split.
class StandardParities {
public:
    StandardParities();

    // The format of a length from 1 to 64.
    const FormatDefinition& Format(std::int32_t length) const;

    // The standard parity of a frame of 1 to 64 bits (correct below 3 bits,
    // where there is none).
    ParityVerdict Check(const Frame& frame) const;

private:
    std::vector<FormatDefinition> formats_; // by length
    std::vector<CompiledFormat> compiled_;  // by length
};

} // namespace decoding
