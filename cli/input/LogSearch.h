#pragma once

#include "input/ReadParser.h"
#include "input/read/CardRead.h"

#include <string_view>

namespace twdecode::forms {

// Finds the read in a log line (--chercher). Every word is tried against the
// forms of the read table, in their log-line shape; a word that does not
// decode is skipped, never a fault. A form that says it is a read (N:hex,
// 0b and bits, seven bytes, hex under the reader header) wins over bare hex,
// the first such word of the line; bare hex is a read only after a word that
// names a read (carte, badge, lecture, card, raw, value…), or after another
// word when a format with checks reads it correctly. A word after one that
// names something else (mac, crc, commit, version, lecteur…) is never a
// read. The text before and after the read is kept as its context; a line
// without a read is NoRead, never a fault.
LineKind SearchLine(std::string_view line, const ReadSettings& settings, CardRead& read);

} // namespace twdecode::forms
