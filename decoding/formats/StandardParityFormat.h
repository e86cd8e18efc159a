#pragma once

#include "decoding/formats/FormatDefinition.h"

#include <cstdint>

namespace decoding {

// The standard parity over a frame of `length` bits, as a card format: bit 1
// even over the first ceil((N - 2) / 2) data bits, bit N odd over the last as
// many, sharing the middle bit when N - 2 is odd; the window's code système
// takes NBSC bits from position 2 (none when NBSC is 0), the card number the
// data bits after it. A frame of fewer than 3 bits has no parity and no
// field. Named "N bits", as --encoder N names it.
FormatDefinition StandardParityFormat(std::int32_t length, std::int32_t NBSC);

} // namespace decoding
