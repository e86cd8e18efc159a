#pragma once

#include "capture/CaptureReader.h"

namespace twdecode {

// Enough of a file's start for every format's content check.
inline constexpr std::size_t CaptureHeadSize = 4096;

// The format a file starting with `head` most surely is, or null for a
// file that is no capture (a list of reads, say).
const CaptureFormat* RecognisedCapture(std::string_view head);

} // namespace twdecode
