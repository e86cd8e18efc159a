#pragma once

#include "input/forms/FaultText.h"
#include "input/forms/TextShape.h"
#include "input/read/CardRead.h"
#include "input/read/ReadSettings.h"

#include <string>

namespace twdecode::forms {

// One way a read is written, as both a line of reads and log search
// (--chercher) use it. A new form is a file of its own in forms/ that
// defines its entry, and one line in the table (ReadFormTable.cpp).
struct FormEntry {
    // Whether a line's read is written in this form; the first form of the
    // table that says so reads it.
    bool (*writtenIn)(const TextShape& read, const ReadSettings& settings);
    // Whether a word of a log line may be a read of this form: stricter, as
    // dates, times, addresses and counts sit around it. Asked only about
    // words that start with a hex digit, as every form's log shape does.
    // Null: never looked for in a log line.
    bool (*loggedIn)(const TextShape& word);
    bool (*parse)(const TextShape& shape, const ReadSettings& settings, CardRead& read,
                  FaultText fault);
    // Whether the read, once parsed, shows by its form alone that it is one;
    // otherwise the words before it must say so, or a format with checks
    // must read it correctly.
    bool (*saysItIsARead)(const CardRead& read);
};

constexpr bool AlwaysARead(const CardRead&) {
    return true;
}

} // namespace twdecode::forms
