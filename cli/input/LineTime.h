#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace twdecode {

// The time of day a log line carries, in milliseconds from midnight: the
// first H:MM:SS or HH:MM:SS in it, with the fraction of a second that may
// follow (08:14:02.250, 08:14:02,250). None when the line has no time.
std::optional<std::int64_t> TimeOfLine(std::string_view line);

} // namespace twdecode
