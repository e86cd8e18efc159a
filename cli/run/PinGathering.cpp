#include "run/PinGathering.h"

namespace twdecode {

namespace {

constexpr std::int64_t MillisecondsADay = 24 * 3600 * 1000;

// From one time of day to a later one, across midnight if need be.
std::int64_t Elapsed(std::int64_t from, std::int64_t to) {
    return to >= from ? to - from : to + MillisecondsADay - from;
}

} // namespace

PinGathering::PinGathering(std::int64_t pauseMilliseconds, Sink sink)
    : pause_(pauseMilliseconds), sink_(std::move(sink)) {
}

bool PinGathering::PausedBefore(std::optional<std::int64_t> time) const {
    return time && lastTime_ && Elapsed(*lastTime_, *time) > pause_;
}

void PinGathering::Key(std::string_view source, std::uint64_t line, char key,
                       std::optional<std::int64_t> time) {
    if (Pending() && source != source_) {
        Finish(PinEnd::EndOfInput);
    }
    if (Pending() && PausedBefore(time)) {
        Finish(PinEnd::Pause);
    }
    // A frame that is no key stands in a PIN being typed, but opens none: on
    // its own it is a bad read, already reported as such.
    if (!Pending() && key == '?') {
        return;
    }
    if (!Pending()) {
        source_.assign(source);
        firstLine_ = line;
    }
    keys_ += key;
    lastLine_ = line;
    lastTime_ = time;
    if (key == '#') {
        Finish(PinEnd::HashKey);
    }
}

void PinGathering::CardRead() {
    if (Pending()) {
        Finish(PinEnd::CardRead);
    }
}

void PinGathering::LineWithoutKey(std::optional<std::int64_t> time) {
    if (!Pending()) {
        return;
    }
    if (!time || !lastTime_) {
        Finish(PinEnd::LineWithoutKey);
    } else if (PausedBefore(time)) {
        Finish(PinEnd::Pause);
    }
}

void PinGathering::End() {
    if (Pending()) {
        Finish(PinEnd::EndOfInput);
    }
}

void PinGathering::Finish(PinEnd end) {
    sink_({source_, firstLine_, lastLine_, keys_, end, pause_});
    keys_.clear();
    lastTime_.reset();
}

} // namespace twdecode
