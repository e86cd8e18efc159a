#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "decoding/frames/Frame.h"
#include "decoding/printed/ChipIdentifier.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace decoding {

// What a printed text may be besides a card number, or a site code and one:
// the identifier of the card's chip, and the same digits in hexadecimal.
// "The number on the card is not what the panel shows" is often one of
// these: a MIFARE card printed with its UID, which the reader sends reversed
// and cut; an EM4100 card printed with its ten digits, of which a 26-bit
// reader sends the low 24 bits; a number printed in hex where the panel
// shows decimal.
struct PrintedOthers {
    // Named by the text's form (ten hex digits: an EM4100 ID; 4 or 7 hex
    // bytes: a UID), or decimal digits alone taken as the identifier's
    // number (UIDs and EM4100 IDs are printed so).
    std::optional<ChipIdentifier> chip;
    bool chipFromDecimal = false;
    // The text read in hexadecimal, when it is 1 to 16 hex digits (0x
    // allowed).
    std::optional<std::uint64_t> hexValue;

    bool Any() const { return chip.has_value() || hexValue.has_value(); }
};

PrintedOthers OtherReadingsOf(std::string_view text);

// One way the printed identifier or the hex digits give the read.
struct IdentifierReading {
    enum class Source : std::uint8_t {
        Chip,        // the chip's identifier, in some order and cut
        Hexadecimal, // the printed digits are the number in hex
    };
    Source source = Source::Chip;
    bool reversedBytes = false;
    std::int32_t cutTo = 0; // 0: whole; otherwise the bits kept
    bool firstBits = false; // the cut keeps the first bits, not the last
    bool noParity = false;  // the whole frame is the data, no parity bit
    std::int32_t dataBits = 0;
    std::optional<std::size_t> format; // Hexadecimal: the format whose card number it is
    std::uint64_t value = 0;           // the number the read carries
};

// The readings of `read` that the identifier or the hex digits give: the
// data bits (the standard parity correct) or the whole frame of a multiple
// of 8 bits, holding the identifier whole or cut, its bytes in order or
// reversed; then the hex value as the data bits or as a format's card
// number (its checks passing, or none to check).
std::vector<IdentifierReading> MatchIdentifier(const FormatCatalogue& catalogue, const Frame& read,
                                               const PrintedOthers& printed);

} // namespace decoding
