#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace twdecode {

// File names, logs and reads may hold bytes that are not UTF-8. Every line
// twdecode writes stays valid UTF-8: such a byte is written as \xFF, four
// ASCII characters.

// The length of the valid UTF-8 character at the front of `text` (1 to 4),
// or 0 when its first byte does not start one.
std::size_t Utf8CharacterLength(std::string_view text);

// The offset of the first byte that does not belong to a valid character;
// none when the whole text is UTF-8.
std::optional<std::size_t> FirstNonUtf8Byte(std::string_view text);

// The text with every byte outside a valid character written as \xHH.
std::string EscapedUtf8(std::string_view text);

// "\xHH" for one byte, upper-case hex.
std::string_view ByteEscape(unsigned char byte, char (&room)[4]);

// Offending input shown in a message: short, on one line, nothing that could
// drive a terminal, and valid UTF-8.
std::string QuotedInput(std::string_view text);

} // namespace twdecode
