#pragma once

#include "decoding/formats/FormatDefinition.h"
#include "decoding/formats/FormatReading.h"
#include "decoding/frames/Frame.h"

#include <cstdint>

namespace decoding {

// The checks of a format that a frame fails, one by one, with what each
// expected: what a reading keeps as masks, told back as the format's own
// checks, for the outputs that name them all. Listed in the order the text
// names them: parity bits, check bytes, required bits, unused bits set, then
// the fields in FieldKind order (a fixed value not met, or each BCD digit
// above 9).
enum class FailingCheckKind : std::uint8_t {
    Parity,
    CheckByte,
    RequiredBits,
    UnusedBitsSet,
    FixedValue,
    BcdDigit,
};

struct FailingCheck {
    FailingCheckKind kind = FailingCheckKind::Parity;
    // The frame positions the check finds wrong, as a mask of Frame::bits:
    // the parity bit, the check byte's eight, the required bits of the other
    // value, the unused bits that hold a 1, the bits where the frame does not
    // carry the fixed value, the BCD digit's four.
    std::uint64_t wrong = 0;
    // A parity: odd or even, over the positions it covers (its own bit not
    // among them).
    bool odd = false;
    std::uint64_t covered = 0;
    // What the check expects and what the frame holds: a check byte's value;
    // a fixed value and the field as read; a BCD digit as read (expected:
    // 9 at most); the required bits, the first of `wrong` highest.
    std::uint64_t expected = 0;
    std::uint64_t read = 0;
    // A fixed value or a BCD digit: the field, and the digit's place (1 for
    // the most significant).
    FieldKind field = FieldKind::SiteCode;
    std::int32_t digit = 0;
};

// Receives the failing checks of one reading; nothing is gathered, so that
// naming them allocates nothing.
class FailingCheckVisitor {
public:
    virtual void Check(const FailingCheck& check) = 0;

protected:
    ~FailingCheckVisitor() = default;
};

// Calls `visitor` with each check of `format` that `frame` fails, as
// `reading` (the format's reading of the frame) found them; nothing for a
// reading whose checks pass.
void VisitFailingChecks(const FormatDefinition& format, const FormatReading& reading,
                        const Frame& frame, FailingCheckVisitor& visitor);

// The positions where the frame does not carry a field's fixed value (none
// for a field without one): why it reads "code site 12 au lieu de 217".
std::uint64_t FixedValueMismatch(const FieldLayout& field, const Frame& frame);

} // namespace decoding
