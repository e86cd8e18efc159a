#include "wire/WireFramer.h"

#include <algorithm>

namespace twdecode {

WireFramer::WireFramer(const WireLimits& limits, FrameSink sink, bool clockAndData)
    : limits_(limits), sink_(std::move(sink)), forceClockAndData_(clockAndData) {
    trackBits_.reserve(LongestFrame);
    pulses_.reserve(LongestFrame);
    scratch_.reserve(LongestFrame);
    bits_.reserve(LongestFrame);
}

void WireFramer::Start(std::int64_t time) {
    captureStart_ = time;
}

void WireFramer::SamplePeriod(std::int64_t period) {
    capture_.samplePeriod = period;
}

void WireFramer::Lines(std::int64_t time, bool d0Active, bool d1Active) {
    const std::array<bool, 2> now{d0Active, d1Active};
    if (firstLevels_) {
        firstLevels_ = false;
        capture_.neverIdle = now;
        firstTime_ = captureStart_.value_or(time);
    }
    for (int line = 0; line < 2; ++line) {
        if (now[line] == active_[line]) {
            continue;
        }
        if (now[line]) {
            activeSince_[line] = time;
            otherActiveAtStart_[line] = now[1 - line];
        } else {
            capture_.neverIdle[line] = false;
            PulseEnded(line, activeSince_[line], time);
        }
        active_[line] = now[line];
    }
    if (now[0] && now[1]) {
        ++frameBothActive_;
        ++capture_.bothActive;
    }
}

void WireFramer::PulseEnded(int line, std::int64_t start, std::int64_t end) {
    const std::int64_t width = end - start;
    capture_.longestHold[line] = std::max(capture_.longestHold[line], width);
    // A line held past a frame gap is stuck, not sending a bit.
    if (width >= limits_.frameGap) {
        return;
    }
    ++capture_.pulses[line];
    if ((!pulses_.empty() || extraPulses_ > 0) && start - lastPulseEnd_ >= limits_.frameGap) {
        CloseFrame();
    }
    if (pulses_.size() < LongestFrame) {
        pulses_.push_back({start, width, line == 1, otherActiveAtStart_[line]});
    } else {
        ++extraPulses_;
    }
    lastPulseEnd_ = std::max(lastPulseEnd_, end);
}

void WireFramer::CloseFrame() {
    if (pulses_.empty()) {
        return;
    }
    // Pulses are kept as they end; bits go in the order they start.
    std::stable_sort(pulses_.begin(), pulses_.end(),
                     [](const Pulse& a, const Pulse& b) { return a.start < b.start; });
    if (ClockAndData()) {
        CloseClockAndData();
        return;
    }
    // Noise is far shorter than the frame's own pulses: a quarter of their
    // median, or of the shortest admitted pulse for a frame of noise alone.
    scratch_.clear();
    for (const Pulse& pulse : pulses_) {
        scratch_.push_back(pulse.width);
    }
    const std::int64_t median = SpreadOf(scratch_).median;
    const std::int64_t noiseBelow = std::max(median, limits_.shortestPulse) / 4;
    WireFrame& frame = frame_;
    frame = WireFrame{};
    frame.bothActive = frameBothActive_;
    scratch_.clear();
    bits_.clear();
    std::optional<std::int64_t> previousStart;
    std::vector<std::int64_t> intervals;
    for (const Pulse& pulse : pulses_) {
        if (pulse.width < noiseBelow) {
            ++frame.noisePulses;
            frame.widestNoise = std::max(frame.widestNoise, pulse.width);
            continue;
        }
        if (frame.bitCount == 0) {
            frame.start = pulse.start;
        }
        frame.end = pulse.start + pulse.width;
        if (frame.bitCount < decoding::WidestFrameLength) {
            frame.frame.bits = (frame.frame.bits << 1) | (pulse.one ? 1U : 0U);
        }
        ++frame.bitCount;
        bits_.push_back(pulse);
        scratch_.push_back(pulse.width);
        widths_.Add(pulse.width);
        if (previousStart) {
            intervals.push_back(pulse.start - *previousStart);
            intervals_.Add(pulse.start - *previousStart);
        }
        previousStart = pulse.start;
    }
    capture_.noisePulses += frame.noisePulses;
    frame.bitCount += extraPulses_;
    frame.frame.length = std::min(frame.bitCount, decoding::WidestFrameLength);
    frame.widths = SpreadOf(scratch_);
    frame.intervals = SpreadOf(intervals);
    frame.pulses = bits_;
    pulses_.clear();
    extraPulses_ = 0;
    frameBothActive_ = 0;
    if (frame.bitCount == 0) {
        return;
    }
    frame.number = ++capture_.frames;
    frame.cutAtStart =
        frame.number == 1 && captureStart_ && frame.start - *captureStart_ < limits_.frameGap;
    sink_(frame);
}

// Wiegand's lines never pulse together: a line active as several pulses of
// the other begin is a data line beside its clock.
// The line with more pulses: a clock-and-data reader's strobe.
int WireFramer::StrobeLine() const {
    std::array<std::size_t, 2> counts{};
    for (const Pulse& pulse : pulses_) {
        ++counts[pulse.one ? 1 : 0];
    }
    return counts[1] > counts[0] ? 1 : 0;
}

// Pulses far shorter than the strobes' own are noise: a quarter of their
// median width.
std::int64_t WireFramer::StrobeNoiseBelow(int strobe) {
    scratch_.clear();
    for (const Pulse& pulse : pulses_) {
        if ((pulse.one ? 1 : 0) == strobe) {
            scratch_.push_back(pulse.width);
        }
    }
    return SpreadOf(scratch_).median / 4;
}

// A clock-and-data reader strobes one line once a bit at a steady pace (a
// swipe speeds up or slows down, but gradually) and holds the other line
// through each bit it sends as a 1, so that strobes begin while it is
// active. A Wiegand reader whose lines short together also has pulses begin
// while the other line is active, but its pulses come at no steady pace on
// either line (each line skips the other's bits) and are all short.
bool WireFramer::ClockAndData() {
    if (forceClockAndData_) {
        return true;
    }
    const int strobe = StrobeLine();
    const std::int64_t noiseBelow = StrobeNoiseBelow(strobe);
    std::size_t strobes = 0;
    std::size_t whileData = 0;
    std::optional<std::int64_t> previousStart;
    std::int64_t previousInterval = 0;
    scratch_.clear();
    for (const Pulse& pulse : pulses_) {
        if (pulse.width < noiseBelow) {
            continue;
        }
        if ((pulse.one ? 1 : 0) != strobe) {
            scratch_.push_back(pulse.width);
            continue;
        }
        ++strobes;
        whileData += pulse.otherActive ? 1 : 0;
        if (previousStart) {
            const std::int64_t interval = pulse.start - *previousStart;
            // From one strobe to the next, the pace changes by less than half.
            if (previousInterval > 0 &&
                (3 * interval < 2 * previousInterval || 2 * interval > 3 * previousInterval)) {
                return false;
            }
            previousInterval = interval;
        }
        previousStart = pulse.start;
    }
    if (strobes < ShortestTrack || whileData < 4 || scratch_.empty() || previousInterval == 0) {
        return false;
    }
    // The data line is held a bit's time at least, where the strobes are
    // short.
    return 2 * SpreadOf(scratch_).median >= previousInterval;
}

// The clock is the line with more pulses; each of its pulses is a bit, the
// data line's level as it begins.
void WireFramer::CloseClockAndData() {
    const bool clockIsD1 = StrobeLine() == 1;
    const std::int64_t noiseBelow = StrobeNoiseBelow(clockIsD1 ? 1 : 0);
    WireFrame& frame = frame_;
    frame = WireFrame{};
    frame.clockAndData = true;
    frame.clockLine = clockIsD1 ? 1 : 0;
    frame.bothActive = frameBothActive_;
    trackBits_.clear();
    bits_.clear();
    scratch_.clear();
    std::vector<std::int64_t> intervals;
    for (const Pulse& pulse : pulses_) {
        if (pulse.one != clockIsD1) {
            continue;
        }
        if (pulse.width < noiseBelow) {
            ++frame.noisePulses;
            frame.widestNoise = std::max(frame.widestNoise, pulse.width);
            continue;
        }
        if (!bits_.empty()) {
            intervals.push_back(pulse.start - bits_.back().start);
        } else {
            frame.start = pulse.start;
        }
        bits_.push_back(pulse);
        trackBits_.push_back(pulse.otherActive ? 1 : 0);
        scratch_.push_back(pulse.width);
        frame.end = std::max(frame.end, pulse.start + pulse.width);
    }
    frame.bitCount = static_cast<std::int32_t>(bits_.size()) + extraPulses_;
    frame.widths = SpreadOf(scratch_);
    frame.intervals = SpreadOf(intervals);
    frame.pulses = bits_;
    frame.trackBits = trackBits_;
    pulses_.clear();
    extraPulses_ = 0;
    frameBothActive_ = 0;
    frame.number = ++capture_.frames;
    sink_(frame);
}

const WireCapture& WireFramer::End(std::int64_t time) {
    for (int line = 0; line < 2; ++line) {
        capture_.activeAtEnd[line] = active_[line];
        if (active_[line]) {
            capture_.longestHold[line] =
                std::max(capture_.longestHold[line], time - activeSince_[line]);
        }
    }
    CloseFrame();
    capture_.widths = widths_.Result();
    capture_.intervals = intervals_.Result();
    capture_.duration = time - firstTime_;
    return capture_;
}

} // namespace twdecode
