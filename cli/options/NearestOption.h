#pragma once

#include <string_view>

namespace twdecode {

// The declared long name (or alias) closest to a long option that is not
// one, such as --formt for --format: within two typing slips (a letter
// missing, extra, wrong or two swapped), one for a short name. Empty when
// none is that close: a guess further off misleads more than it helps.
std::string_view NearestOption(std::string_view typed);

} // namespace twdecode
