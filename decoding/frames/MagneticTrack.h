#pragma once

#include <array>
#include <string>
#include <string_view>

namespace decoding {

// The two 4-bit characters of one byte's binary text: the value text of its
// low group (characters 5 to 8) followed by that of its high group (1 to 4).
std::string ByteTrackText(std::string_view binaryText);

// The track content of seven binary texts (index 0 is byte 1): the characters of
// byte 7 first, down to byte 1.
std::string TrackContent(const std::array<std::string_view, 7>& binaryTexts);

} // namespace decoding
