#include "decoding/formats/FailingChecks.h"

#include "decoding/formats/CheckFolds.h"
#include "decoding/formats/CompiledFormat.h"
#include "decoding/formats/FormatEncoder.h"

namespace decoding {

namespace {

// Built position by position: a list of one span would allocate.
std::uint64_t SpanMask(const PositionSpan& span, std::int32_t length) {
    std::uint64_t mask = 0;
    for (std::int32_t position = span.first; position <= span.last; ++position) {
        mask |= PositionMask(length, position);
    }
    return mask;
}

void VisitParities(const FormatDefinition& format, const FormatReading& reading,
                   std::int32_t length, FailingCheckVisitor& visitor) {
    ForEachPosition(reading.wrongCheckBits, length, [&](std::int32_t position) {
        for (const CheckRule& rule : format.checks) {
            if (rule.kind != CheckKind::XorBytes && rule.target.first == position) {
                FailingCheck check;
                check.kind = FailingCheckKind::Parity;
                check.wrong = PositionMask(length, position);
                check.odd = rule.kind == CheckKind::OddParity;
                check.covered = MaskOf(rule.covered, length) & ~check.wrong;
                visitor.Check(check);
                return;
            }
        }
    });
}

// A check byte is the XOR of the whole bytes of one run of positions, as
// the format file writes it and the reading computes it.
void VisitCheckBytes(const FormatDefinition& format, const FormatReading& reading,
                     const Frame& frame, FailingCheckVisitor& visitor) {
    for (const CheckRule& rule : format.checks) {
        const std::uint64_t target = SpanMask(rule.target, frame.length);
        if (rule.kind != CheckKind::XorBytes || (reading.wrongCheckBytes & target) == 0) {
            continue;
        }
        const PositionSpan data = rule.covered.front().spans.front();
        FailingCheck check;
        check.kind = FailingCheckKind::CheckByte;
        check.wrong = target;
        check.expected =
            XorOfBytes(frame.bits >> (frame.length - data.last), (data.last - data.first + 1) / 8);
        check.read = (frame.bits >> (frame.length - rule.target.last)) & 0xFFU;
        visitor.Check(check);
    }
}

void VisitRequiredBits(const FormatReading& reading, const Frame& frame,
                       FailingCheckVisitor& visitor) {
    if (reading.failedRequiredBits == 0) {
        return;
    }
    FailingCheck check;
    check.kind = FailingCheckKind::RequiredBits;
    check.wrong = reading.failedRequiredBits;
    ForEachPosition(check.wrong, frame.length, [&](std::int32_t position) {
        const bool bit = BitAt(frame, position);
        check.read = check.read << 1 | (bit ? 1U : 0U);
        check.expected = check.expected << 1 | (bit ? 0U : 1U);
    });
    visitor.Check(check);
}

// Each digit of four bits above 9, the most significant first.
void VisitBcdDigits(FieldKind kind, const FieldLayout& field, const Frame& frame,
                    FailingCheckVisitor& visitor) {
    FailingCheck check;
    check.kind = FailingCheckKind::BcdDigit;
    check.field = kind;
    check.expected = 9;
    std::int32_t bitsOfDigit = 0;
    for (const PositionSpan& span : field.positions) {
        for (std::int32_t position = span.first; position <= span.last; ++position) {
            check.read = check.read << 1 | (BitAt(frame, position) ? 1U : 0U);
            check.wrong |= PositionMask(frame.length, position);
            if (++bitsOfDigit < 4) {
                continue;
            }
            ++check.digit;
            if (check.read > 9) {
                visitor.Check(check);
            }
            check.read = 0;
            check.wrong = 0;
            bitsOfDigit = 0;
        }
    }
}

void VisitFields(const FormatDefinition& format, const FormatReading& reading, const Frame& frame,
                 FailingCheckVisitor& visitor) {
    for (const FieldKind kind : AllFieldKinds) {
        if (!reading.FieldFailed(kind)) {
            continue;
        }
        const FieldLayout& field = format.Field(kind);
        const std::optional<std::uint64_t>& value = reading.Field(kind);
        if (value && field.fixedValue) {
            FailingCheck check;
            check.kind = FailingCheckKind::FixedValue;
            check.field = kind;
            check.wrong = FixedValueMismatch(field, frame);
            check.expected = *field.fixedValue;
            check.read = *value;
            visitor.Check(check);
        } else {
            VisitBcdDigits(kind, field, frame, visitor);
        }
    }
}

} // namespace

void VisitFailingChecks(const FormatDefinition& format, const FormatReading& reading,
                        const Frame& frame, FailingCheckVisitor& visitor) {
    if (reading.verdict != Verdict::ChecksFail) {
        return;
    }
    VisitParities(format, reading, frame.length, visitor);
    VisitCheckBytes(format, reading, frame, visitor);
    VisitRequiredBits(reading, frame, visitor);
    if (reading.unusedBitsSet != 0) {
        FailingCheck check;
        check.kind = FailingCheckKind::UnusedBitsSet;
        check.wrong = reading.unusedBitsSet;
        visitor.Check(check);
    }
    VisitFields(format, reading, frame, visitor);
}

std::uint64_t FixedValueMismatch(const FieldLayout& field, const Frame& frame) {
    if (!field.fixedValue) {
        return 0;
    }
    const std::uint64_t expected = FieldBits(field, *field.fixedValue);
    std::int32_t below = field.Width();
    std::uint64_t mismatch = 0;
    for (const PositionSpan& span : field.positions) {
        for (std::int32_t position = span.first; position <= span.last; ++position) {
            --below;
            if (BitAt(frame, position) != (((expected >> below) & 1U) != 0)) {
                mismatch |= PositionMask(frame.length, position);
            }
        }
    }
    return mismatch;
}

} // namespace decoding
