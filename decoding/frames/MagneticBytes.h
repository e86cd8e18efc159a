#pragma once

#include "decoding/frames/Frame.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace decoding {

// The track of seven bytes held as numbers from 0 to 255, for twdecode.
// The window works on the byte fields' texts instead (MagneticTrack.h), as
// a byte field may hold more than eight binary digits there; on bytes of 0
// to 255 both give the same content, which a test holds them to.
struct ByteTrack {
    // Each 4-bit group as its decimal value, so 10 to 15 take two digits.
    std::array<char, 28> content{};
    std::size_t contentLength = 0;
    // Each group as a track character: 0 to 9, then : ; < = > ? for 10 to 15.
    std::array<char, 14> characters{};

    std::string_view Content() const { return {content.data(), contentLength}; }
    std::string_view Characters() const { return {characters.data(), characters.size()}; }
};

// Byte 7 holds the start of the track; in each byte the earlier character
// is in the low four bits.
ByteTrack TrackOfBytes(const SevenBytes& bytes);

} // namespace decoding
