#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace twdecode {

// What a sigrok session's `metadata` file says of its logic samples.
struct SigrokMetadata {
    bool read = false;
    std::uint64_t sampleRate = 0; // hertz
    std::size_t unitSize = 1;     // bytes per sample
    std::string captureFile = "logic-1";
    std::vector<std::string> probes; // probe N at index N-1; empty when unnamed
    std::string fault;
};

// Reads the INI text (sections in brackets, key=value lines; the first
// device's keys). False, with `metadata.fault`, when it lacks what the
// samples need.
bool ReadSigrokMetadata(std::string_view text, SigrokMetadata& metadata);

// "1 MHz", "250 kHz", "8000000": hertz, or 0.
std::uint64_t SampleRateOf(std::string_view text);

} // namespace twdecode
