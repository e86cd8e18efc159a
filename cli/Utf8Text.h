#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace twdecode {

// The offset of the first byte that does not belong to well-formed UTF-8
// (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF); none
// when the whole text is UTF-8.
std::optional<std::size_t> FirstNonUtf8Byte(std::string_view text);

} // namespace twdecode
