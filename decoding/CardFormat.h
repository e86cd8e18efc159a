#pragma once

#include "Frame.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace decoding {

// Frame positions `first` to `last` (1 = first transmitted bit), most
// significant bit first. A field with `first` 0 is absent.
struct BitField {
    std::int32_t first = 0;
    std::int32_t last = 0;

    constexpr bool Present() const { return first > 0; }
    constexpr std::int32_t Width() const { return Present() ? last - first + 1 : 0; }
};

enum class Parity { Even, Odd };

// The parity bit at `bit` makes the count of ones over the covered positions
// plus itself even or odd. Covered are the positions `from` to `to`, except,
// when `modulus` is not 0, those whose position modulo `modulus` is `skipped`.
struct ParityRule {
    std::int32_t bit = 0;
    Parity parity = Parity::Even;
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int32_t modulus = 0;
    std::int32_t skipped = 0;
};

inline constexpr std::size_t MostParityRules = 3;

// The layout of the standard parity with a chosen split: the generic
// reading of any length, as the window splits a frame (the card formats
// themselves are rows of the format catalogue, FormatCatalogue.h). Parity
// rules are listed in the order an encoder computes them.
struct CardFormat {
    std::string_view name;
    std::string_view description;
    std::int32_t length = 0;
    BitField facility;
    BitField cardNumber;
    std::array<ParityRule, MostParityRules> rules{};
    std::size_t ruleCount = 0;

    std::span<const ParityRule> Rules() const { return {rules.data(), ruleCount}; }
};

// The standard parity over a frame of `length` bits (at least 3): bit 1 even
// over the first ceil((N - 2) / 2) data bits, bit N odd over the last as many,
// sharing the middle bit when N - 2 is odd. The fields are the split given.
CardFormat StandardFormat(std::int32_t length, std::int32_t NBSC);

// The frame positions a rule covers, as a mask of Frame::bits.
std::uint64_t CoveredMask(const ParityRule& rule, std::int32_t length);

// The parity bits that are wrong, in frame order.
struct ParityVerdict {
    std::array<std::int32_t, MostParityRules> wrongBits{};
    std::size_t wrongCount = 0;

    bool Correct() const { return wrongCount == 0; }
};
ParityVerdict CheckParity(const Frame& frame, std::span<const ParityRule> rules);

// Rules turned into masks for one frame length, for checking many frames:
// each check is then a few AND and XOR operations.
struct CompiledParity {
    struct Rule {
        std::int32_t bit = 0;
        std::uint64_t checked = 0; // the covered positions and the parity bit itself
        bool odd = false;
    };
    std::array<Rule, MostParityRules> rules{};
    std::size_t ruleCount = 0;
};
CompiledParity CompileParity(std::span<const ParityRule> rules, std::int32_t length);
ParityVerdict CheckParity(const Frame& frame, const CompiledParity& parity);

// The value of a field of the frame (0 for an absent field).
std::uint64_t FieldValue(const Frame& frame, BitField field);

// Encoding a facility code and card number into a format's frame, every
// parity bit set right. Fails when a value does not fit its field.
enum class EncodingFault { None, FacilityTooLarge, CardNumberTooLarge };
struct Encoding {
    Frame frame;
    EncodingFault fault = EncodingFault::None;
};
Encoding Encode(const CardFormat& format, std::uint64_t facility, std::uint64_t cardNumber);

// The largest value a field holds.
constexpr std::uint64_t LargestValue(BitField field) {
    return LowBits(field.Width());
}

} // namespace decoding
