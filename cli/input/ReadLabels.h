#pragma once

#include <span>
#include <string_view>

namespace twdecode {

// What the words before a number in a log line say it is.
enum class LabelKind {
    NamesARead, // carte, badge, lecture, card, raw, value… (or "card ID")
    NamesOther, // mac, crc, commit, build, version, serial, lecteur, id…
    Word,       // some other word: a door, a verb
    Number,     // a number or hex: the read would be one of a row (a dump)
    None,       // the start of the line
};

// `previous` is the word just before, `earlier` the one before it, both
// without the punctuation around them; case is ignored, and the parts of a
// compound name (card_data, reader-id) each count.
LabelKind KindOfLabel(std::string_view previous, std::string_view earlier);

// The words of LabelKind::NamesOther, in lower case.
std::span<const std::string_view> WordsNamingOther();

} // namespace twdecode
