#pragma once

// Captures written the way logic analyzers and the Flipper Zero write them,
// from a script of pulses with chosen timing and faults, for the tests to
// play through the program.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace twdecode::testing {

// One pulse on one line (0 for D0, 1 for D1), in nanoseconds.
struct ScriptedPulse {
    int line = 0;
    std::int64_t start = 0;
    std::int64_t width = 0;
};

// What the two lines do over a capture: idle high but for the pulses.
struct WireScript {
    std::vector<ScriptedPulse> pulses;
    std::int64_t end = 0; // the capture's last instant

    // The bits of `bits` ('0' on D0, '1' on D1) from `start`, each pulse
    // `width` long, one every `interval`; the capture then lasts at least
    // 50 ms past the frame.
    WireScript& Frame(std::string_view bits, std::int64_t start, std::int64_t width,
                      std::int64_t interval);
    WireScript& Pulse(int line, std::int64_t start, std::int64_t width);
    // A clock-and-data reader: for each of `bits`, a strobe of `width` on
    // `clockLine` in the middle of its `period`, the other line active
    // through the period where the bit is 1.
    WireScript& ClockAndData(const std::vector<std::uint8_t>& bits, std::int64_t start,
                             int clockLine, std::int64_t width, std::int64_t period);
    // Pulses whose width grows from `first` to `last` across the frame.
    WireScript& GrowingFrame(std::string_view bits, std::int64_t start, std::int64_t first,
                             std::int64_t last, std::int64_t interval);
};

// The levels of both lines (bit 0 D0, bit 1 D1) at every change, in order.
struct Change {
    std::int64_t time;
    unsigned levels;
};
std::vector<Change> ChangesOf(const WireScript& script);

// Channel names for the files that carry them.
struct Probes {
    std::string d0 = "D0";
    std::string d1 = "D1";
    bool swapped = false; // D1 on the first channel, D0 on the second
};

std::string VcdOf(const WireScript& script, const Probes& probes = {});
// Saleae Logic 2: `Time [s],Channel 0,Channel 1`, one row per change.
std::string SaleaeCsvOf(const WireScript& script);
// sigrok's CSV: comments with the sample rate, names, one row per sample.
std::string SigrokCsvOf(const WireScript& script, std::int64_t samplePeriod);
std::string FlipperOf(const WireScript& script);
// A sigrok session: version, metadata, then the samples in chunks.
std::string SigrokSessionOf(const WireScript& script, std::int64_t samplePeriod, bool deflated,
                            const Probes& probes = {});
std::string SigrokSessionOf(const WireScript& script, std::int64_t samplePeriod, bool deflated,
                            const Probes& probes, bool described);
// Deflated, each entry's CRC and sizes after its data, as a zip written as a
// stream has them.
std::string StreamedSigrokSessionOf(const WireScript& script, std::int64_t samplePeriod);

// The bits of a magnetic track 2 written by its rules: clocking zeros, the
// characters of `text` (from ';' to '?'), each four data bits least
// significant first and an odd parity bit, the LRC, clocking zeros.
std::vector<std::uint8_t> AbaTrack2Bits(std::string_view text);

// The 26 bits of H10301 code site 123, card 4567.
inline constexpr std::string_view H10301Bits = "10111101100010001110101110";

} // namespace twdecode::testing
