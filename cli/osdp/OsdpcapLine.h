#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace twdecode {

// One line of an osdpcap trace, the JSON-lines format OSDP stacks and
// sniffers write: {"timeSec":"…","timeNano":"…","io":"…","data":"…",
// "osdpTraceVersion":"…","osdpSource":"…"}. Two dialects are in use: "io"
// "in"/"out" with the bytes in hex separated by spaces, and "input"/"output"
// with them separated by dashes; the times may be numbers or strings.
struct TraceEntry {
    // The time of day in milliseconds (UTC), and as text "HH:MM:SS.mmm".
    std::optional<std::int64_t> dayMilliseconds;
    std::string time;
    std::string io; // as written
    std::vector<std::uint8_t> bytes;
};

// Sets the entry's time from seconds and nanoseconds since the epoch.
void SetTraceTime(TraceEntry& entry, std::int64_t seconds, std::int64_t nanoseconds);

// Whether the line is one of a trace's (a JSON object), to be read by
// ReadTraceEntry rather than as a hex dump.
bool LooksLikeTraceEntry(std::string_view line);

// False, with the fault in French, for a line that is no JSON object or
// lacks its "data".
bool ReadTraceEntry(std::string_view line, TraceEntry& entry, std::string& fault);

} // namespace twdecode
