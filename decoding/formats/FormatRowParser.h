#pragma once

#include "decoding/formats/FormatDefinition.h"
#include "decoding/formats/FormatRow.h"

#include <cstdint>
#include <string>
#include <string_view>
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

// Whether a frame length may be a format's: 1 to 64 bits.
bool IsFormatLength(std::int64_t length);

// What is wrong with a length outside 1 to 64 bits, quoting it as written (a
// file's length too large for any integer is told as the user wrote it).
std::string LengthOutOfRange(std::string_view written);

// Whether a text may be a format's name or alias: ASCII letters, digits and
// "-_.+", at least one; names are typed on command lines and listed in
// tables. (A name of digits alone, or "tous", is refused when a row is read.)
bool IsFormatName(std::string_view text);

} // namespace decoding
