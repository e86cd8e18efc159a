#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "options/Job.h"
#include "options/Options.h"

#include <optional>

namespace twdecode {

// How lines are read: the job (Wiegand or magnetic), --chercher and
// --decimal; and the formats that rank the lengths a bare hex value may have.
struct ReadSettings {
    Job job = Job::Wiegand;
    bool searchLines = false;
    std::optional<DecimalReading> decimal;
    const decoding::FormatCatalogue* catalogue = &decoding::FormatCatalogue::BuiltIn();
};

} // namespace twdecode
