#include "input/ReadFormTable.h"

#include "input/forms/BareHexForm.h"
#include "input/forms/BitsForm.h"
#include "input/forms/DecimalForm.h"
#include "input/forms/LengthHexForm.h"
#include "input/forms/SevenBytesForm.h"

#include <array>

namespace twdecode {

std::span<const forms::FormEntry> ReadFormTable() {
    // Decimal first: under --decimal a number of digits is the keyboard's.
    // Bare hex last: a colon or separators say more than hex digits do.
    static const std::array table{
        forms::DecimalEntry,    forms::BitsEntry,    forms::LengthHexEntry,
        forms::SevenBytesEntry, forms::BareHexEntry,
    };
    return table;
}

} // namespace twdecode
