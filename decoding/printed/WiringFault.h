#pragma once

#include "decoding/frames/Frame.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace decoding {

// The faults a technician meets between a reader and a panel, which make the
// panel show another number than the one printed on the card: D0 and D1
// swapped (every bit inverted), the bits or the bytes taken in reverse
// order, and bits lost or added at either end of the frame (a reader or a
// panel that misses the first pulses, or takes noise for a bit).
enum class WiringFault : std::uint8_t {
    SwappedWires,
    ReversedBits,
    ReversedBytes,
    MissingAtStart,
    MissingAtEnd,
    ExtraAtStart,
    ExtraAtEnd,
};

// One fault as tried: for bits lost or added, how many (1 to 3); 0 otherwise.
struct FaultCase {
    WiringFault fault = WiringFault::SwappedWires;
    std::int32_t bits = 0;

    friend bool operator==(const FaultCase&, const FaultCase&) = default;
};

// Every fault case, the likeliest first: the wiring faults, then one bit
// lost or added, then two, then three.
std::span<const FaultCase> FaultCasesToTry();

// The frames the card may have sent when `read` is what came through the
// fault: one for most faults; for lost bits, one per value they may have
// had; for bytes in reverse order, one per length the bytes may have held.
std::vector<Frame> FramesSentThrough(const Frame& read, const FaultCase& fault);

// The condition in French, to follow "Le numéro imprimé correspond ": "si
// les fils D0 et D1 sont inversés", "s'il manque 2 bits au début de la
// trame".
std::string FaultCondition(const FaultCase& fault);

// The fault's name in tables and JSON: "fils_d0_d1_inverses", ...
std::string_view FaultKey(WiringFault fault);

} // namespace decoding
