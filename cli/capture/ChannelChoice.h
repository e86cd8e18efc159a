#pragma once

#include "wire/WireLimits.h"

#include <span>
#include <string>

namespace twdecode {

// Which of a capture's channels are D0 and D1, and how the output says so.
struct ChannelChoice {
    int d0 = 0;
    int d1 = 1;
    std::string said;  // "D0 = canal 0 « D0 », D1 = canal 1 « D1 » (noms des sondes)"
    std::string fault; // a channel the capture does not have
};

// --d0 and --d1 when given; else the probes named D0/D1, DATA0/DATA1 or
// green/white (the wires' colours); else the first two channels.
ChannelChoice ChooseChannels(std::span<const std::string> names, const WireSettings& settings);

} // namespace twdecode
