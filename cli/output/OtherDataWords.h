#pragma once

#include "input/read/OtherCardData.h"
#include "io/OutputBuffer.h"

#include <string_view>

namespace twdecode {

// The line that names data of another kind than a Wiegand frame, says what
// it holds and what a Wiegand reader sends for it:
// "Identifiant EM4100   1A2B3C4D5E (125 kHz), pas une trame Wiegand : …".
void PutOtherDataLine(OutputBuffer& out, const OtherCardData& data);

// The kind's name in TSV and JSON: "em4100", "ioprox", "indala", "hid_prox",
// "uid"; empty for none.
std::string_view OtherDataKey(OtherDataKind kind);

} // namespace twdecode
