#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "decoding/frames/Frame.h"
#include "decoding/printed/PrintedIdentifier.h"
#include "decoding/printed/PrintedNumber.h"
#include "decoding/printed/WiringFault.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace decoding {

// One way a frame gives the printed number: a format of the frame's length
// (its checks passing, or it has none) whose fields hold the number, or the
// frame's data bits taken as one decimal number, the standard parity
// correct; read as it came, or through a wiring fault, from the frame the
// card would then have sent.
struct PrintedReading {
    std::optional<FaultCase> fault;    // none: the frame as read
    Frame sent;                        // the frame the card sent
    std::optional<std::size_t> format; // none: the data bits as one number
    std::optional<std::uint64_t> siteCode;
    std::uint64_t cardNumber = 0;

    // The data bits between the first and the last bit, for the long number.
    std::int32_t DataBits() const { return sent.length - 2; }
};

// What a read says of a printed number: the readings that give it as read,
// the formats first in rank order, then the data bits; failing those, the
// wiring faults that explain it, in the order they are tried; failing
// those too, where the card number's bits lie in the frame as read, and the
// formats that would give it but whose checks fail (a read with a wrong
// parity bit, say).
struct PrintedMatch {
    std::vector<PrintedReading> readings;
    // When no format nor the data bits give the number as read: the card's
    // identifier or the hex digits that do, before any wiring fault is
    // tried (a card printed with its UID is likelier than a fault).
    std::vector<IdentifierReading> identifiers;
    // Only when no reading gives the number:
    std::vector<PositionSpan> numberBits;
    std::vector<std::size_t> failingFormats; // in rank order

    bool Explained() const { return !readings.empty() || !identifiers.empty(); }
    bool AsRead() const { return !readings.empty() && !readings.front().fault; }
};

// What the search knows besides the number.
struct PrintedContext {
    // The text's readings as an identifier or in hex.
    PrintedOthers others{};
    // False when the text is no decimal number (hex bytes, an EM4100 ID):
    // formats and data bits are then not asked for it.
    bool decimalNumber = true;
    // The read's first and last bits were computed, not read (a keyboard
    // decimal, a value with the parity stripped): a fault may have changed
    // them too, so every value they may have had is tried.
    bool parityComputed = false;
};

// Whether a format's reading gives the printed number: its checks pass or it
// has none, and its fields hold the card number, and the code site when one
// is printed. The one rule for --imprime and for the formats --deduire names.
bool GivesPrinted(const FormatReading& reading, const PrintedNumber& printed);

PrintedMatch MatchPrinted(const FormatCatalogue& catalogue, const Frame& read,
                          const PrintedNumber& printed, const PrintedContext& context = {});

} // namespace decoding
