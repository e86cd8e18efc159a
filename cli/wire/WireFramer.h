#pragma once

#include "decoding/frames/Frame.h"
#include "wire/Spread.h"
#include "wire/WireLimits.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace twdecode {

// A pulse read as a bit: on D1 a 1, on D0 a 0.
struct WirePulse {
    std::int64_t start;
    std::int64_t width;
    bool one;
    bool otherActive; // the other line was active as this pulse began
};

// One frame as it came down the wire: its bits and how they were sent.
struct WireFrame {
    std::uint64_t number = 0; // 1 for the capture's first frame
    std::int64_t start = 0;   // the first pulse's start, in the capture's time
    std::int64_t end = 0;     // the last pulse's end
    std::int32_t bitCount = 0;
    decoding::Frame frame;         // the bits, when there are at most 64
    Spread widths;                 // of the pulses read as bits
    Spread intervals;              // from the start of one bit's pulse to the next
    std::uint32_t noisePulses = 0; // pulses far shorter than the others, left out
    std::int64_t widestNoise = 0;
    std::uint32_t bothActive = 0; // times both lines were active at once
    bool cutAtStart = false;      // the capture began less than a frame gap before it
    // The pulses read as bits, in order; valid while the frame is handed out.
    std::span<const WirePulse> pulses;
    // A clock-and-data reader (magnetic-stripe style): one line a strobe
    // (`clockLine`, 0 for D0), the other the data, read as each strobe
    // begins; `trackBits` then holds one bit per strobe, 1 where the data
    // line was active.
    bool clockAndData = false;
    int clockLine = 0;
    std::span<const std::uint8_t> trackBits;
};

// What the whole capture said, once it has ended.
struct WireCapture {
    std::uint64_t frames = 0;
    Spread widths;
    Spread intervals;
    std::uint64_t bothActive = 0;
    std::uint64_t noisePulses = 0;
    std::int64_t samplePeriod = 0; // 0 when the capture gives none
    // Per line (0 for D0, 1 for D1): pulses seen, the longest time it was
    // held active (past a frame gap: stuck), whether it was still active
    // at the end, and whether it was never released at all.
    std::array<std::uint64_t, 2> pulses{};
    std::array<std::int64_t, 2> longestHold{};
    std::array<bool, 2> activeAtEnd{};
    std::array<bool, 2> neverIdle{};
    std::int64_t duration = 0;
};

// Turns the two lines' levels into pulses, pulses into bits (a pulse on D0
// is a 0, on D1 a 1) and bits into frames at each idle time of a frame gap,
// measuring every pulse on the way. Memory stays flat whatever the length.
class WireFramer {
public:
    using FrameSink = std::function<void(const WireFrame&)>;

    // `clockAndData`: every frame is read as clock and data; otherwise a
    // frame is when its data line is active as strobes begin.
    WireFramer(const WireLimits& limits, FrameSink sink, bool clockAndData = false);

    // The time the capture starts, when the wire was watched before its
    // first pulse; and the time between samples.
    void Start(std::int64_t time);
    void SamplePeriod(std::int64_t period);

    // From `time` on, D0 and D1 are active (pulsing) or idle. Times never go
    // back.
    void Lines(std::int64_t time, bool d0Active, bool d1Active);

    // The capture ends at `time`: the last frame is given out.
    const WireCapture& End(std::int64_t time);

private:
    using Pulse = WirePulse;

    void PulseEnded(int line, std::int64_t start, std::int64_t end);
    void CloseFrame();

    // A magnetic track with its clocking zeros is the longest frame.
    static constexpr std::size_t LongestFrame = 1024;
    // Fewer strobes than this are no track: ten clocking zeros, the start
    // sentinel and a character.
    static constexpr std::size_t ShortestTrack = 20;
    bool ClockAndData();
    int StrobeLine() const;
    std::int64_t StrobeNoiseBelow(int strobe);
    void CloseClockAndData();

    WireLimits limits_;
    FrameSink sink_;
    std::optional<std::int64_t> captureStart_;
    std::int64_t firstTime_ = 0;
    std::array<bool, 2> active_{};
    std::array<std::int64_t, 2> activeSince_{};
    std::array<bool, 2> otherActiveAtStart_{};
    bool firstLevels_ = true;
    std::vector<Pulse> pulses_; // of the open frame, at most LongestFrame
    std::int32_t extraPulses_ = 0;
    std::uint32_t frameBothActive_ = 0;
    std::int64_t lastPulseEnd_ = 0;
    std::vector<std::int64_t> scratch_;
    std::vector<Pulse> bits_; // the open frame's pulses that are bits
    std::vector<std::uint8_t> trackBits_;
    bool forceClockAndData_ = false;
    SpreadCounter widths_;
    SpreadCounter intervals_;
    WireCapture capture_;
    WireFrame frame_;
};

} // namespace twdecode
