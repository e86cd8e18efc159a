#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace decoding {

// The part of `text` from the 1-based position `start`, `count` characters.
// Never fails: a start below 1 counts as 1 (the count is kept), a start past the
// end or a negative count gives an empty text, a count past the end stops there.
std::string Substring(std::string_view text, std::int32_t start, std::int32_t count);

} // namespace decoding
