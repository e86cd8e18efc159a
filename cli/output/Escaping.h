#pragma once

#include "io/OutputBuffer.h"

#include <string_view>

namespace twdecode {

// Texts from outside (file names, reads, log lines, a site's format files)
// may hold anything. Each output has one escaper that every writer uses for
// them, so that a line keeps its shape and stays valid UTF-8: a byte that is
// not part of a valid UTF-8 character is written as \xFF, four ASCII
// characters, in every output.

// Terminal text: control characters, which could drive the terminal, as '?'.
void PutTextEscaped(OutputBuffer& out, std::string_view text);

// A TSV cell: tab, line feed, carriage return and backslash as \t, \n, \r
// and \\, so that a row is never split.
void PutTsvEscaped(OutputBuffer& out, std::string_view text);

// The inside of a JSON string: quote and backslash as \" and \\, control
// characters as \u00XX; a byte outside UTF-8 as \\xFF, so the string holds
// the same four characters as the other outputs show.
void PutJsonEscaped(OutputBuffer& out, std::string_view text);

// Whether a TSV cell needs no escape at all: ASCII without control
// characters or backslashes. Eight bytes are tested at once, for the texts
// checked on every line.
bool IsPlainTsv(std::string_view text);

} // namespace twdecode
