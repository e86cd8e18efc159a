#pragma once

#include "decoding/formats/FormatRow.h"

#include <vector>

namespace decoding {

// The card formats met in the field, written in the words of a format file,
// in the order they are listed. Read once, by the catalogue.
std::vector<FormatRow> BuiltInFormatRows();

} // namespace decoding
