#pragma once

#include "wire/WireFramer.h"

#include <string>
#include <vector>

namespace twdecode {

// A duration as a technician reads it: "50 µs", "2,5 µs", "25 ms".
std::string DurationText(std::int64_t nanoseconds);

// A time in the capture, in seconds to the microsecond: "0,512000 s".
std::string CaptureTimeText(std::int64_t nanoseconds);

// "de 350 à 400 µs", or "de 50 µs" when both ends are the same.
std::string RangeText(std::int64_t low, std::int64_t high);

// A spread in one line: "50 µs (de 49 à 51 µs)".
std::string SpreadText(const Spread& spread);

// Whether a frame's pulses and intervals keep to the admitted limits.
bool WithinLimits(const WireFrame& frame, const WireLimits& limits);

// What is wrong with one frame, one French line each; none for a sound one.
std::vector<std::string> FrameFaults(const WireFrame& frame, const WireLimits& limits);

// What is wrong with the whole capture, one French line each.
std::vector<std::string> CaptureFaults(const WireCapture& capture, const WireLimits& limits);

} // namespace twdecode
