#include "StandardParities.h"

#include "FormatReading.h"
#include "StandardParityFormat.h"

namespace decoding {

namespace {

// A reading of the standard parity is no reading of a catalogue's format.
constexpr std::size_t NoCatalogueIndex = static_cast<std::size_t>(-1);

} // namespace

StandardParities::StandardParities() {
    formats_.reserve(WidestFrameLength + 1);
    compiled_.reserve(WidestFrameLength + 1);
    for (std::int32_t length = 0; length <= WidestFrameLength; ++length) {
        formats_.push_back(StandardParityFormat(length, 0));
        compiled_.emplace_back(formats_.back(), NoCatalogueIndex);
    }
}

const FormatDefinition& StandardParities::Format(std::int32_t length) const {
    return formats_[static_cast<std::size_t>(length)];
}

ParityVerdict StandardParities::Check(const Frame& frame) const {
    if (frame.length < 1 || frame.length > WidestFrameLength) {
        return {};
    }
    FormatReading reading;
    compiled_[static_cast<std::size_t>(frame.length)].Read(frame, reading);
    ParityVerdict verdict;
    ForEachPosition(reading.wrongCheckBits, frame.length, [&](std::int32_t position) {
        verdict.wrongBits[verdict.wrongCount++] = position;
    });
    return verdict;
}

} // namespace decoding
