#pragma once

#include "input/read/ReadSettings.h"

#include <string>
#include <string_view>

namespace twdecode {

// A log given without --chercher fails on every line ("longueur
// « 2026-12-01 08 » : pas un nombre décimal"): the first line that fails
// while log search would find a read in it says so, once per run.
class SearchHint {
public:
    // Adds the hint to the fault of `line` when it is the first such line.
    void AddTo(std::string& fault, std::string_view line, const ReadSettings& settings);

private:
    bool given_ = false;
};

} // namespace twdecode
