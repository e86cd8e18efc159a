#pragma once

#include "capture/CaptureReader.h"

namespace twdecode {

// sigrok sessions (.sr), as PulseView and sigrok-cli save them: a zip
// holding `metadata`, an INI file (samplerate, probeN names, unitsize,
// capturefile), and the raw samples in `logic-1-1`, `logic-1-2`, … (or one
// `logic-1`), `unitsize` little-endian bytes per sample, bit N-1 for probe
// N. The zip is read as it comes, entry by entry, stored or deflated.
const CaptureFormat& SigrokSessionFormat();

} // namespace twdecode
