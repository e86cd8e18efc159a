#pragma once

#include <cstddef>
#include <string_view>

namespace twdecode {

// The decimal number at the start of `text`, as std::from_chars reads a
// double in its general form ("1e-6", "0.5", "24000000"; no sign "+", no
// space, no hex): how many characters it takes, 0 when there is none.
// Written once because the browser engine's C++ library cannot read
// floating-point numbers with from_chars.
std::size_t ReadDecimal(std::string_view text, double& value);

} // namespace twdecode
