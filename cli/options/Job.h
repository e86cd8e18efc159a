#pragma once

namespace twdecode {

// What one run of the program does: decode proximity reads (Wiegand frames),
// decode magnetic tracks (seven bytes of track), encode cards, list the
// card formats it knows, or deduce a site's layout from cards whose read and
// printed number are known, or read the packets of an OSDP bus. The option
// parser picks one; the line parser, the run and the writers all follow it.
enum class Job { Wiegand, Magnetic, Encode, ListFormats, Deduce, Osdp };

} // namespace twdecode
