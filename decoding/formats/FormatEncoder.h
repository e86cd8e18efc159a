#pragma once

#include "decoding/formats/FormatDefinition.h"
#include "decoding/frames/Frame.h"

#include <array>
#include <optional>
#include <string>

namespace decoding {

// Values for each field, in FieldKind order; none where none is given.
using FieldValues = std::array<std::optional<std::uint64_t>, FieldKindCount>;

// Why a value cannot be encoded in a format.
struct EncodingRefusal {
    enum class Reason { NotInFormat, TooLarge, NotTheFixedValue };
    FieldKind field = FieldKind::CardNumber;
    Reason reason = Reason::TooLarge;
    std::uint64_t value = 0;
};

struct CardEncoding {
    Frame frame;
    // What the frame carries in each of the format's fields, defaults and
    // fixed values included; none for the fields it lacks.
    FieldValues written{};
    std::optional<EncodingRefusal> refusal;
};

// The bits a field holds for a value, the last position lowest: four-bit
// decimal digits for a BCD field, plain binary otherwise.
std::uint64_t FieldBits(const FieldLayout& field, std::uint64_t value);

// The frame of a card with these values: a field given no value takes its
// fixed value, its default or 0; fixed and required bits are written, then
// every check in the order listed. Refuses a value for a field the format
// lacks, a value above its field's largest, and any value but a field's
// fixed one.
CardEncoding EncodeCard(const FormatDefinition& format, const FieldValues& values);

// Whether a card of the format holds exactly these values: the format has a
// field for each value given, and every other field of its has a fixed value
// or a default, so no value nobody chose is written. EncodeCard may still
// refuse a value too large for its field.
bool TakesExactly(const FormatDefinition& format, const FieldValues& values);

// The refusal in French, naming the field: "code site 300 : au plus 255
// (8 bits) en H10301".
std::string RefusalText(const EncodingRefusal& refusal, const FormatDefinition& format);

} // namespace decoding
