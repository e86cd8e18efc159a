#include "decoding/formats/CompiledFormat.h"

#include "decoding/formats/CheckFolds.h"

#include <algorithm>
#include <tuple>

namespace decoding {

namespace {

// Whether the positions, span after span, follow each other without a gap.
bool IsOneRun(const PositionList& positions) {
    for (std::size_t i = 1; i < positions.size(); ++i) {
        if (positions[i].first != positions[i - 1].last + 1) {
            return false;
        }
    }
    return true;
}

} // namespace

// The masks are gathered position by position, without listing the
// positions first: encoding a card builds them and allocates nothing.
std::uint64_t MaskOf(const PositionList& positions, std::int32_t length) {
    std::uint64_t mask = 0;
    for (const PositionSpan& span : positions) {
        for (std::int32_t position = span.first; position <= span.last; ++position) {
            mask |= PositionMask(length, position);
        }
    }
    return mask;
}

std::uint64_t MaskOf(const std::vector<CoverPart>& cover, std::int32_t length) {
    std::uint64_t mask = 0;
    for (const CoverPart& part : cover) {
        for (const PositionSpan& span : part.spans) {
            for (std::int32_t position = span.first; position <= span.last; ++position) {
                if (part.modulus == 0 || position % part.modulus != part.skipped) {
                    mask |= PositionMask(length, position);
                }
            }
        }
    }
    return mask;
}

CompiledFormat::Field CompiledFormat::CompileField(const FieldLayout& layout, std::int32_t length) {
    Field field;
    field.present = layout.Present();
    if (!field.present) {
        return field;
    }
    field.bcd = layout.bcd;
    field.fixedValue = layout.fixedValue;
    field.width = layout.Width();
    // Listed span by span without expanding them: every format of the
    // catalogue is compiled when it starts.
    if (IsOneRun(layout.positions)) {
        field.shift = length - layout.positions.back().last;
        field.mask = LowBits(field.width);
    } else {
        for (const PositionSpan& span : layout.positions) {
            for (std::int32_t position = span.first; position <= span.last; ++position) {
                field.scattered.push_back(length - position);
            }
        }
    }
    return field;
}

CompiledFormat::CompiledFormat(const FormatDefinition& format, std::size_t index)
    : index_(index), hasChecks_(format.HasChecks()) {
    const std::int32_t length = format.length;
    for (const FieldKind kind : AllFieldKinds) {
        const Field& field = fields_[static_cast<std::size_t>(kind)] =
            CompileField(format.Field(kind), length);
        if (field.present && (field.bcd || field.fixedValue)) {
            steps_[stepCount_++] = {field.mask,
                                    field.fixedValue.value_or(0),
                                    field.shift,
                                    static_cast<std::uint8_t>(kind),
                                    field.scattered.empty() && !field.bcd,
                                    field.fixedValue.has_value()};
        }
    }
    for (const CheckRule& check : format.checks) {
        if (check.kind == CheckKind::XorBytes) {
            const PositionSpan data = check.covered.front().spans.front();
            byteChecks_.push_back({length - data.last, (data.last - data.first + 1) / 8,
                                   length - check.target.last, MaskOf({check.target}, length)});
        } else {
            const std::uint64_t bit = PositionMask(length, check.target.first);
            parityChecks_.push_back(
                {MaskOf(check.covered, length) | bit, bit, check.kind == CheckKind::OddParity});
        }
    }
    for (const std::int32_t position : format.UnusedPositions()) {
        unusedMask_ |= PositionMask(length, position);
    }
    for (const BitConstraint& constraint : format.required) {
        const std::vector<std::int32_t> positions = Expand(constraint.positions);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const std::uint64_t bit = PositionMask(length, positions[i]);
            requiredMask_ |= bit;
            if (constraint.bits[i] == '1') {
                requiredValue_ |= bit;
            }
        }
    }
}

std::optional<std::uint64_t> CompiledFormat::ReadField(const Field& field, std::uint64_t bits) {
    std::uint64_t raw = 0;
    if (field.scattered.empty()) {
        raw = (bits >> field.shift) & field.mask;
    } else {
        for (const std::int32_t shift : field.scattered) {
            raw = (raw << 1) | ((bits >> shift) & 1U);
        }
    }
    if (!field.bcd) {
        return raw;
    }
    std::uint64_t value = 0;
    for (std::int32_t shift = field.width - 4; shift >= 0; shift -= 4) {
        const std::uint64_t digit = (raw >> shift) & 0xFU;
        if (digit > 9) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

void CompiledFormat::ReadOne(const Frame& frame, FormatReading& reading) const {
    const std::uint64_t bits = frame.bits;
    reading.format = index_;
    reading.checkClass = checkClass_;
    reading.bits = bits;
    reading.reader = this;
    // The failures gather in locals and are stored once: the reading is
    // written for every format of the length on every read.
    std::uint8_t failedFields = 0;
    for (std::size_t i = 0; i < stepCount_; ++i) {
        const FieldStep& step = steps_[i];
        const std::optional<std::uint64_t> value =
            step.simple ? (bits >> step.shift) & step.mask : ReadField(fields_[step.kind], bits);
        if (!value || (step.fixed && *value != step.fixedValue)) {
            failedFields |= static_cast<std::uint8_t>(1U << step.kind);
        }
    }
    std::uint64_t wrongCheckBits = 0;
    for (const ParityCheck& check : parityChecks_) {
        if (OddOnes(bits & check.checked) != check.odd) {
            wrongCheckBits |= check.bit;
        }
    }
    std::uint64_t wrongCheckBytes = 0;
    for (const ByteCheck& check : byteChecks_) {
        if (XorOfBytes(bits >> check.dataShift, check.byteCount) !=
            ((bits >> check.targetShift) & 0xFFU)) {
            wrongCheckBytes |= check.targetMask;
        }
    }
    const std::uint64_t failedRequiredBits = (bits ^ requiredValue_) & requiredMask_;
    const std::uint64_t unusedBitsSet = bits & unusedMask_;
    reading.failedFields = failedFields;
    reading.wrongCheckBits = wrongCheckBits;
    reading.wrongCheckBytes = wrongCheckBytes;
    reading.failedRequiredBits = failedRequiredBits;
    reading.unusedBitsSet = unusedBitsSet;
    // Ones where the format writes nothing rule it out, but zeros there are
    // no check passed: a format without checks keeps its group.
    const bool failed =
        (wrongCheckBits | wrongCheckBytes | failedRequiredBits | unusedBitsSet) != 0 ||
        failedFields != 0;
    reading.verdict = failed       ? Verdict::ChecksFail
                      : hasChecks_ ? Verdict::ChecksPass
                                   : Verdict::NoChecks;
}

std::optional<std::uint64_t> CompiledFormat::FieldValue(FieldKind kind, std::uint64_t bits) const {
    const Field& field = fields_[static_cast<std::size_t>(kind)];
    if (!field.present) {
        return std::nullopt;
    }
    // Most fields are one run of plain binary: asked for on every line
    // written, they skip the general reading's call.
    if (field.scattered.empty() && !field.bcd) {
        return (bits >> field.shift) & field.mask;
    }
    return ReadField(field, bits);
}

// A reading's fields come from the format that made it.
std::optional<std::uint64_t> FormatReading::Field(FieldKind kind) const {
    if (reader == nullptr) {
        return std::nullopt;
    }
    return reader->FieldValue(kind, bits);
}

std::array<std::optional<std::uint64_t>, FieldKindCount> FormatReading::Fields() const {
    std::array<std::optional<std::uint64_t>, FieldKindCount> values{};
    for (const FieldKind kind : AllFieldKinds) {
        values[static_cast<std::size_t>(kind)] = Field(kind);
    }
    return values;
}

void CompiledFormat::Read(const Frame& frame, FormatReading& reading) const {
    ReadEach(std::span(this, 1), frame, std::span(&reading, 1));
}

// One loop over the formats of a length with the reading inside it: a read
// goes through every format of its length, and a call per format would cost
// as much as the reading of a simple one.
void CompiledFormat::ReadEach(std::span<const CompiledFormat> formats, const Frame& frame,
                              std::span<FormatReading> readings) {
    for (std::size_t f = 0; f < formats.size(); ++f) {
        formats[f].ReadOne(frame, readings[f]);
    }
}

bool CompiledFormat::SameChecks(const CompiledFormat& other) const {
    const auto sorted = [](std::vector<ParityCheck> checks) {
        std::sort(checks.begin(), checks.end());
        return checks;
    };
    const auto checkedFieldsMatch = [&] {
        for (std::size_t kind = 0; kind < FieldKindCount; ++kind) {
            const Field& mine = fields_[kind];
            const Field& theirs = other.fields_[kind];
            const bool checked = mine.bcd || mine.fixedValue;
            const bool otherChecked = theirs.bcd || theirs.fixedValue;
            if (checked != otherChecked) {
                return false;
            }
            if (checked &&
                std::tie(mine.bcd, mine.fixedValue, mine.width, mine.shift, mine.mask,
                         mine.scattered) != std::tie(theirs.bcd, theirs.fixedValue, theirs.width,
                                                     theirs.shift, theirs.mask, theirs.scattered)) {
                return false;
            }
        }
        return true;
    };
    return requiredMask_ == other.requiredMask_ && requiredValue_ == other.requiredValue_ &&
           unusedMask_ == other.unusedMask_ && byteChecks_ == other.byteChecks_ &&
           sorted(parityChecks_) == sorted(other.parityChecks_) && checkedFieldsMatch();
}

} // namespace decoding
