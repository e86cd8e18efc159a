#pragma once

#include "capture/CaptureReader.h"

namespace twdecode {

// Value change dumps (IEEE 1364), as PulseView, sigrok-cli and most logic
// analyzers export them: a header of $ sections declaring the signals, then
// #time stamps and the changes of one-bit signals.
const CaptureFormat& VcdFormat();

} // namespace twdecode
