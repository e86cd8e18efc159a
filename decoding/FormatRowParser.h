#pragma once

#include "FormatDefinition.h"
#include "FormatRow.h"

#include <variant>

namespace decoding {

// Reads a row's texts into a format, or says in French what is wrong: a text
// that does not parse, a position beyond the length, two fields on one
// position, a check bit inside a field, a check that covers a bit computed
// after it, a value beyond its field, a name with spaces... A format that
// comes out of here is self-consistent: encoding any values its fields accept
// and decoding the frame gives them back, with every check correct. The
// origin is left empty (built in).
std::variant<FormatDefinition, RowFault> ParseFormatRow(const FormatRow& row);

// Whether a text may be a format's name or alias: ASCII letters, digits and
// "-_.+", at least one; names are typed on command lines and listed in
// tables.
bool IsFormatName(std::string_view text);

} // namespace decoding
