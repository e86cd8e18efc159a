#pragma once

#include "io/OutputBuffer.h"

#include <string_view>

namespace twdecode {

// The terminal blocks put a label before each value, the values aligned in
// one column: "  Longueur             26 bits".
void PutLabel(OutputBuffer& out, std::string_view label);

} // namespace twdecode
