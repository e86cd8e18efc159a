#pragma once

#include "input/forms/FormEntry.h"

#include <span>

namespace twdecode {

// Every way a read is written, in the order a line is tried in: the first
// form a line is written in reads it. Log search looks for the same forms in
// every word. Adding a form: its file in forms/ and one line here.
std::span<const forms::FormEntry> ReadFormTable();

} // namespace twdecode
