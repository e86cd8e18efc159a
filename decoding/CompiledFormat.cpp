#include "CompiledFormat.h"

namespace decoding {

namespace {

// Whether a word holds an odd number of ones, folded without a library call
// (the baseline x86-64 has no population count instruction).
constexpr bool OddOnes(std::uint64_t word) {
    for (int shift = 32; shift > 0; shift /= 2) {
        word ^= word >> shift;
    }
    return (word & 1U) != 0;
}

bool IsOneRun(const std::vector<std::int32_t>& positions) {
    for (std::size_t i = 1; i < positions.size(); ++i) {
        if (positions[i] != positions[i - 1] + 1) {
            return false;
        }
    }
    return true;
}

} // namespace

std::uint64_t MaskOf(const PositionList& positions, std::int32_t length) {
    std::uint64_t mask = 0;
    for (const std::int32_t position : Expand(positions)) {
        mask |= PositionMask(length, position);
    }
    return mask;
}

std::uint64_t MaskOf(const std::vector<CoverPart>& cover, std::int32_t length) {
    std::uint64_t mask = 0;
    for (const std::int32_t position : Expand(cover)) {
        mask |= PositionMask(length, position);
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
    const std::vector<std::int32_t> positions = Expand(layout.positions);
    if (IsOneRun(positions)) {
        field.shift = length - positions.back();
        field.mask = LowBits(static_cast<std::int32_t>(positions.size()));
    } else {
        for (const std::int32_t position : positions) {
            field.scattered.push_back(length - position);
        }
    }
    return field;
}

CompiledFormat::CompiledFormat(const FormatDefinition& format, std::size_t index)
    : index_(index), hasChecks_(format.HasChecks()) {
    const std::int32_t length = format.length;
    for (const FieldKind kind : AllFieldKinds) {
        fields_[static_cast<std::size_t>(kind)] = CompileField(format.Field(kind), length);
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

void CompiledFormat::Read(const Frame& frame, FormatReading& reading) const {
    const std::uint64_t bits = frame.bits;
    reading.format = index_;
    reading.wrongCheckBits = 0;
    reading.wrongCheckBytes = 0;
    reading.failedFields = 0;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Field& field = fields_[i];
        reading.fields[i].reset();
        if (!field.present) {
            continue;
        }
        reading.fields[i] = ReadField(field, bits);
        if (!reading.fields[i] || (field.fixedValue && *reading.fields[i] != *field.fixedValue)) {
            reading.failedFields |= static_cast<std::uint8_t>(1U << i);
        }
    }
    for (const ParityCheck& check : parityChecks_) {
        if (OddOnes(bits & check.checked) != check.odd) {
            reading.wrongCheckBits |= check.bit;
        }
    }
    for (const ByteCheck& check : byteChecks_) {
        std::uint64_t data = bits >> check.dataShift;
        std::uint64_t folded = 0;
        for (std::int32_t i = 0; i < check.byteCount; ++i) {
            folded ^= data & 0xFFU;
            data >>= 8;
        }
        if (folded != ((bits >> check.targetShift) & 0xFFU)) {
            reading.wrongCheckBytes |= check.targetMask;
        }
    }
    reading.failedRequiredBits = (bits ^ requiredValue_) & requiredMask_;
    const bool failed = reading.wrongCheckBits != 0 || reading.wrongCheckBytes != 0 ||
                        reading.failedRequiredBits != 0 || reading.failedFields != 0;
    reading.verdict = failed       ? Verdict::ChecksFail
                      : hasChecks_ ? Verdict::ChecksPass
                                   : Verdict::NoChecks;
}

} // namespace decoding
