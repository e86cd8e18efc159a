#include "decoding/formats/FormatEncoder.h"

#include "decoding/formats/CheckFolds.h"
#include "decoding/formats/CompiledFormat.h"

namespace decoding {

namespace {

// Calls `visit` with each position of a list and its place in the list,
// without building the list: encoding allocates nothing.
template <typename Visit> void ForEachListed(const PositionList& positions, Visit&& visit) {
    std::size_t place = 0;
    for (const PositionSpan& span : positions) {
        for (std::int32_t position = span.first; position <= span.last; ++position) {
            visit(position, place++);
        }
    }
}

// Writes `raw` over a field's positions, its highest bit at the first.
std::uint64_t Placed(const FieldLayout& field, std::uint64_t raw, std::int32_t length) {
    std::uint64_t bits = 0;
    const auto count = static_cast<std::size_t>(field.Width());
    ForEachListed(field.positions, [&](std::int32_t position, std::size_t place) {
        if (((raw >> (count - 1 - place)) & 1U) != 0) {
            bits |= PositionMask(length, position);
        }
    });
    return bits;
}

std::uint64_t ConstraintBits(const BitConstraint& constraint, std::int32_t length) {
    std::uint64_t bits = 0;
    ForEachListed(constraint.positions, [&](std::int32_t position, std::size_t place) {
        if (constraint.bits[place] == '1') {
            bits |= PositionMask(length, position);
        }
    });
    return bits;
}

std::uint64_t WithCheck(std::uint64_t bits, const CheckRule& check, std::int32_t length) {
    if (check.kind == CheckKind::XorBytes) {
        const PositionSpan data = check.covered.front().spans.front();
        const std::uint64_t folded =
            XorOfBytes(bits >> (length - data.last), (data.last - data.first + 1) / 8);
        const std::int32_t shift = length - check.target.last;
        return (bits & ~(std::uint64_t{0xFF} << shift)) | (folded << shift);
    }
    const std::uint64_t bit = PositionMask(length, check.target.first);
    const bool wantOdd = check.kind == CheckKind::OddParity;
    const bool set = OddOnes(bits & MaskOf(check.covered, length)) != wantOdd;
    return set ? bits | bit : bits & ~bit;
}

// The value to write in a field, or the refusal of the one given.
std::optional<EncodingRefusal> Choose(FieldKind kind, const FieldLayout& field,
                                      const std::optional<std::uint64_t>& given,
                                      std::optional<std::uint64_t>& chosen) {
    using Reason = EncodingRefusal::Reason;
    if (!field.Present()) {
        return given ? std::optional(EncodingRefusal{kind, Reason::NotInFormat, *given})
                     : std::nullopt;
    }
    chosen = given.value_or(field.fixedValue.value_or(field.defaultValue.value_or(0)));
    if (field.fixedValue && *chosen != *field.fixedValue) {
        return EncodingRefusal{kind, Reason::NotTheFixedValue, *chosen};
    }
    if (*chosen > field.Largest()) {
        return EncodingRefusal{kind, Reason::TooLarge, *chosen};
    }
    return std::nullopt;
}

} // namespace

std::uint64_t FieldBits(const FieldLayout& field, std::uint64_t value) {
    if (!field.bcd) {
        return value;
    }
    std::uint64_t bits = 0;
    for (std::int32_t shift = 0; shift < field.Width(); shift += 4) {
        bits |= (value % 10) << shift;
        value /= 10;
    }
    return bits;
}

CardEncoding EncodeCard(const FormatDefinition& format, const FieldValues& values) {
    CardEncoding encoding;
    const std::int32_t length = format.length;
    encoding.frame.length = length;
    std::uint64_t bits = 0;
    for (const FieldKind kind : AllFieldKinds) {
        const auto i = static_cast<std::size_t>(kind);
        const FieldLayout& field = format.Field(kind);
        encoding.refusal = Choose(kind, field, values[i], encoding.written[i]);
        if (encoding.refusal) {
            encoding.written = {};
            return encoding;
        }
        if (field.Present()) {
            bits |= Placed(field, FieldBits(field, *encoding.written[i]), length);
        }
    }
    for (const auto* constraints : {&format.written, &format.required}) {
        for (const BitConstraint& constraint : *constraints) {
            bits |= ConstraintBits(constraint, length);
        }
    }
    // In the order listed: a check may cover the bits of earlier ones.
    for (const CheckRule& check : format.checks) {
        bits = WithCheck(bits, check, length);
    }
    encoding.frame.bits = bits;
    return encoding;
}

std::string RefusalText(const EncodingRefusal& refusal, const FormatDefinition& format) {
    const FieldLayout& field = format.Field(refusal.field);
    const std::string label(FieldLabel(refusal.field));
    const std::string value = std::to_string(refusal.value);
    switch (refusal.reason) {
    case EncodingRefusal::Reason::NotInFormat:
        return label + " " + value + " : " + format.name + " n'a pas de " + label;
    case EncodingRefusal::Reason::NotTheFixedValue:
        return label + " " + value + " : " + format.name + " a toujours le " + label + " " +
               std::to_string(*field.fixedValue);
    case EncodingRefusal::Reason::TooLarge:
        break;
    }
    const std::string size = field.bcd ? std::to_string(field.Width() / 4) + " chiffres BCD"
                                       : std::to_string(field.Width()) + " bits";
    return label + " " + value + " : au plus " + std::to_string(field.Largest()) + " (" + size +
           ") en " + format.name;
}

bool TakesExactly(const FormatDefinition& format, const FieldValues& values) {
    for (const FieldKind kind : AllFieldKinds) {
        const FieldLayout& field = format.Field(kind);
        const bool given = values[static_cast<std::size_t>(kind)].has_value();
        if (given && !field.Present()) {
            return false;
        }
        if (!given && field.Present() && !field.fixedValue && !field.defaultValue) {
            return false;
        }
    }
    return true;
}

} // namespace decoding
