#pragma once

#include "decoding/formats/FormatDefinition.h"
#include "decoding/formats/FormatRow.h"

#include <string>

namespace decoding {

// A format written back in the words of a format file; reading the row gives
// the same format (origin aside).
FormatRow RowOf(const FormatDefinition& format);

// The row as a `[[format]]` table of a TOML format file, ending with a line
// feed; keys without a value are left out.
std::string FormatFileText(const FormatRow& row);

// The words of single items, as the row uses them ("2-9", "1 paire 2-13").
std::string PositionsText(const PositionList& positions);
std::string FieldText(const FieldLayout& field);
std::string CheckText(const CheckRule& check);
std::string ConstraintText(const BitConstraint& constraint);
std::string_view CommonnessText(Commonness commonness);

} // namespace decoding
