#pragma once

#include <cstdint>
#include <span>

namespace decoding::osdp {

// The two checks an OSDP packet may end with, computed from the SOM byte to
// the last byte before the check: a CRC-16 (polynomial 0x1021, initial value
// 0x1D0F, not reflected, sent low byte first) or, for devices too small for
// it, an 8-bit checksum, the two's complement of the sum of the bytes.
std::uint16_t Crc16(std::span<const std::uint8_t> bytes);
std::uint8_t Checksum(std::span<const std::uint8_t> bytes);

} // namespace decoding::osdp
