#include "CardFormat.h"

#include <algorithm>
#include <utility>

namespace decoding {

namespace {

constexpr ParityRule EvenOver(std::int32_t bit, std::int32_t from, std::int32_t to) {
    return {bit, Parity::Even, from, to};
}

constexpr ParityRule OddOver(std::int32_t bit, std::int32_t from, std::int32_t to) {
    return {bit, Parity::Odd, from, to};
}

// Whether a word holds an odd number of ones, folded without a library call
// (the baseline x86-64 has no population count instruction).
constexpr bool OddOnes(std::uint64_t word) {
    for (int shift = 32; shift > 0; shift /= 2) {
        word ^= word >> shift;
    }
    return (word & 1U) != 0;
}

} // namespace

CardFormat StandardFormat(std::int32_t length, std::int32_t NBSC) {
    CardFormat format;
    format.length = length;
    const std::int32_t dataBits = std::max(0, length - 2);
    NBSC = std::clamp(NBSC, 0, dataBits);
    if (NBSC > 0) {
        format.facility = {2, 1 + NBSC};
    }
    if (dataBits - NBSC > 0) {
        format.cardNumber = {2 + NBSC, length - 1};
    }
    if (length >= 3) {
        const std::int32_t covered = (dataBits + 1) / 2;
        format.rules[0] = EvenOver(1, 2, 1 + covered);
        format.rules[1] = OddOver(length, length - covered, length - 1);
        format.ruleCount = 2;
    }
    return format;
}

std::uint64_t CoveredMask(const ParityRule& rule, std::int32_t length) {
    const std::int32_t from = std::max(rule.from, 1);
    const std::int32_t to = std::min(rule.to, length);
    if (to < from) {
        return 0;
    }
    if (rule.modulus == 0) {
        // A plain range is one shifted run of ones: no loop on the hot path.
        return LowBits(to - from + 1) << (length - to);
    }
    std::uint64_t mask = 0;
    for (std::int32_t position = from; position <= to; ++position) {
        if (position % rule.modulus != rule.skipped) {
            mask |= PositionMask(length, position);
        }
    }
    return mask;
}

CompiledParity CompileParity(std::span<const ParityRule> rules, std::int32_t length) {
    CompiledParity compiled;
    for (const ParityRule& rule : rules) {
        compiled.rules[compiled.ruleCount++] = {
            rule.bit, CoveredMask(rule, length) | PositionMask(length, rule.bit),
            rule.parity == Parity::Odd};
    }
    return compiled;
}

ParityVerdict CheckParity(const Frame& frame, const CompiledParity& parity) {
    ParityVerdict verdict;
    for (std::size_t i = 0; i < parity.ruleCount; ++i) {
        const CompiledParity::Rule& rule = parity.rules[i];
        if (OddOnes(frame.bits & rule.checked) != rule.odd) {
            verdict.wrongBits[verdict.wrongCount++] = rule.bit;
        }
    }
    // Shown in frame order, whatever order the rules are computed in.
    for (std::size_t i = 1; i < verdict.wrongCount; ++i) {
        for (std::size_t j = i; j > 0 && verdict.wrongBits[j - 1] > verdict.wrongBits[j]; --j) {
            std::swap(verdict.wrongBits[j - 1], verdict.wrongBits[j]);
        }
    }
    return verdict;
}

ParityVerdict CheckParity(const Frame& frame, std::span<const ParityRule> rules) {
    return CheckParity(frame, CompileParity(rules, frame.length));
}

std::uint64_t FieldValue(const Frame& frame, BitField field) {
    if (!field.Present()) {
        return 0;
    }
    return (frame.bits >> (frame.length - field.last)) & LowBits(field.Width());
}

Encoding Encode(const CardFormat& format, std::uint64_t facility, std::uint64_t cardNumber) {
    Encoding encoding;
    encoding.frame.length = format.length;
    if (facility > LargestValue(format.facility)) {
        encoding.fault = EncodingFault::FacilityTooLarge;
        return encoding;
    }
    if (cardNumber > LargestValue(format.cardNumber)) {
        encoding.fault = EncodingFault::CardNumberTooLarge;
        return encoding;
    }
    std::uint64_t bits = 0;
    if (format.facility.Present()) {
        bits |= facility << (format.length - format.facility.last);
    }
    if (format.cardNumber.Present()) {
        bits |= cardNumber << (format.length - format.cardNumber.last);
    }
    // Each rule in turn: a later rule may cover a parity bit set before it.
    for (const ParityRule& rule : format.Rules()) {
        const bool wantOdd = rule.parity == Parity::Odd;
        if (OddOnes(bits & CoveredMask(rule, format.length)) != wantOdd) {
            bits |= PositionMask(format.length, rule.bit);
        }
    }
    encoding.frame.bits = bits;
    return encoding;
}

} // namespace decoding
