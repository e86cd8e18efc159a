#pragma once

#include "decoding/formats/FormatDefinition.h"
#include "decoding/frames/Frame.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace decoding {

// The wrong bits of the standard parity, in frame order.
struct ParityVerdict {
    std::array<std::int32_t, 2> wrongBits{};
    std::size_t wrongCount = 0;

    bool Correct() const { return wrongCount == 0; }
};

// The standard parity of every length from 1 to 64 bits as two masks each,
// so that checking a read is two ANDs and two parities and builds nothing.
// Their data bits are all card number: the parity bits do not depend on the
// split.
class StandardParities {
public:
    StandardParities();

    // The format of a length from 1 to 64, for computing the parity of a
    // decimal read: built for every length at the first call, which few
    // runs make.
    const FormatDefinition& Format(std::int32_t length) const;

    // The standard parity of a frame of 1 to 64 bits (correct below 3 bits,
    // where there is none).
    ParityVerdict Check(const Frame& frame) const;

private:
    // Bit 1 with the first half of the data bits, to be even; the last bit
    // with the second half, to be odd.
    struct Halves {
        std::uint64_t even = 0;
        std::uint64_t odd = 0;
    };
    std::array<Halves, WidestFrameLength + 1> halves_{}; // by length
};

} // namespace decoding
