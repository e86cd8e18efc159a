#pragma once

#include "decoding/frames/Frame.h"
#include "decoding/printed/PrintedNumber.h"
#include "input/read/ReadSettings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace twdecode {

// One card of the site, as the technician gives it: the read, in any form
// twdecode reads, then '=' and the number printed on the card
// (26:2F623AE=123/4567), with blanks allowed around the '=' and a comment
// after " #".
struct CardPair {
    std::vector<decoding::Frame> frames; // what the read may stand for, likeliest first
    decoding::PrintedNumber printed;
    std::string written; // the pair as written, for messages
    std::string source;  // "argument", a file name or "-"
    std::uint64_t line = 0;
};

enum class PairLine { Pair, Skipped, Invalid };

// Reads one pair; blank lines and those starting with '#' are Skipped; an
// Invalid line leaves the French reason in `fault`.
PairLine ParseCardPair(std::string_view line, const ReadSettings& settings, CardPair& pair,
                       std::string& fault);

} // namespace twdecode
