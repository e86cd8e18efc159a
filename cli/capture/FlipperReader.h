#pragma once

#include "capture/CaptureReader.h"

namespace twdecode {

// The Flipper Zero's Wiegand files (.wgn): `Filetype: Flipper Wiegand Key
// File`, `Bits: N`, and `RAW_Data:` giving, for each bit, its line (D0 or
// D1), then the fall and the rise of its pulse in ticks of the Flipper's
// 64 MHz clock, counted from the first fall. Other lines (PACS_Binary: and
// the like, in newer files) are left alone.
const CaptureFormat& FlipperFormat();

} // namespace twdecode
