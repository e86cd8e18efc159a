#pragma once

#include "capture/CaptureReader.h"

namespace twdecode {

// Comma-separated exports: sigrok/PulseView's (comment lines starting with
// ';', one of them giving the sample rate, then a header of channel names
// and one row per sample) and Saleae Logic 2's (`Time [s],Channel 0,…`, one
// row per change). A first column named "Time [unit]" gives each row's time.
const CaptureFormat& CsvFormat();

} // namespace twdecode
