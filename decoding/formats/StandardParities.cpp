#include "decoding/formats/StandardParities.h"

#include "decoding/formats/CheckFolds.h"
#include "decoding/formats/StandardParityFormat.h"

#include <vector>

namespace decoding {

StandardParities::StandardParities() {
    for (std::int32_t length = 3; length <= WidestFrameLength; ++length) {
        // As StandardParityFormat: each parity bit covers half the data bits
        // rounded up, so an odd count shares its middle bit.
        const std::int32_t covered = (length - 1) / 2;
        halves_[static_cast<std::size_t>(length)] = {LowBits(covered + 1) << (length - 1 - covered),
                                                     LowBits(covered + 1)};
    }
}

const FormatDefinition& StandardParities::Format(std::int32_t length) const {
    static const std::vector<FormatDefinition> formats = [] {
        std::vector<FormatDefinition> built;
        built.reserve(WidestFrameLength + 1);
        for (std::int32_t each = 0; each <= WidestFrameLength; ++each) {
            built.push_back(StandardParityFormat(each, 0));
        }
        return built;
    }();
    return formats[static_cast<std::size_t>(length)];
}

ParityVerdict StandardParities::Check(const Frame& frame) const {
    ParityVerdict verdict;
    if (frame.length < 3 || frame.length > WidestFrameLength) {
        return verdict;
    }
    const Halves& halves = halves_[static_cast<std::size_t>(frame.length)];
    if (OddOnes(frame.bits & halves.even)) {
        verdict.wrongBits[verdict.wrongCount++] = 1;
    }
    if (!OddOnes(frame.bits & halves.odd)) {
        verdict.wrongBits[verdict.wrongCount++] = frame.length;
    }
    return verdict;
}

} // namespace decoding
