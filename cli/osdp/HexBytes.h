#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace twdecode {

// Bytes written in hex as panels, sniffers and people print them: spaced
// ("53 00 08"), dashed ("53-00-08"), with colons or commas, joined
// ("530008"), each byte with or without 0x. False, with the fault in
// French, for a character that is no hex digit or a byte of an odd number
// of digits; `bytes` is replaced.
bool ReadHexBytes(std::string_view text, std::vector<std::uint8_t>& bytes, std::string& fault);

} // namespace twdecode
