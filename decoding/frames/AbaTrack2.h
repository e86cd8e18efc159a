#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace decoding {

// A magnetic track 2 (ABA) read from its bits as a clock-and-data reader
// sends them: characters of five bits, four data bits least significant
// first then an odd parity bit, from the start sentinel ';' to the end
// sentinel '?', then the LRC character (the exclusive-or of every
// character's data bits, sentinels included). Zeros before and after are
// clocking.
struct AbaTrack2 {
    bool found = false;     // a start sentinel was found
    bool reversed = false;  // the bits came last first (a swipe the other way)
    bool inverted = false;  // every bit was the other way (data line active high)
    std::string characters; // from ';' to '?' (or as far as it went), as printed
    bool ended = false;     // the end sentinel was found
    // 1-based characters (counting ';' as 1) whose parity is wrong; the LRC
    // character is one past '?'.
    std::uint32_t parityErrors = 0;
    std::uint32_t firstParityError = 0;
    bool lrcPresent = false;
    bool lrcCorrect = false;

    // Between the sentinels, as the magnetic page shows a track: digits and
    // '=' separators.
    std::string Content() const;
};

// The track in `bits` (first sent first; any non-zero is a 1): read as
// sent, else backwards, else inverted, else both; `found` false when no
// reading finds a start sentinel.
AbaTrack2 ReadAbaTrack2(std::span<const std::uint8_t> bits);

} // namespace decoding
