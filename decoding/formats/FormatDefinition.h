#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace decoding {

// A card format as data: where its fields sit, which bits check the others,
// which bits are written or required, and what the ranking needs to know.
// Every format, built in or from a site's file, is one of these; nothing
// about a particular format lives in code.

// The fields a card format may carry, in the order they are shown.
enum class FieldKind : std::uint8_t { SiteCode, CardNumber, IssueLevel, OemCode };
inline constexpr std::size_t FieldKindCount = 4;
inline constexpr std::array<FieldKind, FieldKindCount> AllFieldKinds = {
    FieldKind::SiteCode, FieldKind::CardNumber, FieldKind::IssueLevel, FieldKind::OemCode};

// The French name of a field as the user reads it ("code site", ...).
std::string_view FieldLabel(FieldKind kind);

// Frame positions `first` to `last` inclusive (1 = first transmitted bit);
// a single position has first == last.
struct PositionSpan {
    std::int32_t first = 0;
    std::int32_t last = 0;

    friend bool operator==(const PositionSpan&, const PositionSpan&) = default;
};

// Positions in the order they are listed: for a field, most significant
// first.
using PositionList = std::vector<PositionSpan>;

// The positions of a list, one by one, in its order.
std::vector<std::int32_t> Expand(const PositionList& list);

// A field: its positions (none when the format lacks it), read as plain
// binary or as BCD digits of four bits each. A fixed value is the only one
// the format has (decoding requires it, encoding writes it); a default is
// written when encoding is given no value.
struct FieldLayout {
    PositionList positions;
    bool bcd = false;
    std::optional<std::uint64_t> fixedValue;
    std::optional<std::uint64_t> defaultValue;

    bool Present() const { return !positions.empty(); }
    std::int32_t Width() const;
    // The largest value encoding accepts: all ones, 99…9 for BCD digits.
    std::uint64_t Largest() const;

    friend bool operator==(const FieldLayout&, const FieldLayout&) = default;
};

// A piece of what a check covers: the listed positions, except, when
// `modulus` is not 0, those whose position modulo `modulus` is `skipped`.
struct CoverPart {
    PositionList spans;
    std::int32_t modulus = 0;
    std::int32_t skipped = 0;

    friend bool operator==(const CoverPart&, const CoverPart&) = default;
};

// The positions of a cover, each once, in increasing order.
std::vector<std::int32_t> Expand(const std::vector<CoverPart>& cover);

// A check computed from other bits: a parity bit (even: the covered bits and
// the parity bit hold an even number of ones), or a check byte that is the
// XOR of the covered bytes. `target` is the parity bit, or the byte's eight
// positions. Checks are computed in the order listed, so a check may cover
// the result of an earlier one.
enum class CheckKind : std::uint8_t { EvenParity, OddParity, XorBytes };
struct CheckRule {
    CheckKind kind = CheckKind::EvenParity;
    PositionSpan target;
    std::vector<CoverPart> covered;

    friend bool operator==(const CheckRule&, const CheckRule&) = default;
};

// Bits of given values: `bits` holds one '0' or '1' per listed position.
struct BitConstraint {
    PositionList positions;
    std::string bits;

    friend bool operator==(const BitConstraint&, const BitConstraint&) = default;
};

// How often the format is met in the field; the ranking puts the common ones
// first among formats whose verdict is the same.
enum class Commonness : std::uint8_t { VeryCommon, Common, Rare };

struct FormatDefinition {
    std::string name;
    std::vector<std::string> aliases;
    std::string description; // French, one line
    std::int32_t length = 0;
    std::array<FieldLayout, FieldKindCount> fields{};
    std::vector<CheckRule> checks;
    std::vector<BitConstraint> written;  // always written, never checked
    std::vector<BitConstraint> required; // written, and decoding requires them
    Commonness commonness = Commonness::Rare;
    std::string source;           // where the layout comes from
    bool unconfirmed = false;     // no public document confirms the layout
    std::string origin;           // the file that defined it; empty when built in
    std::uint32_t originLine = 0; // the line of its table in that file

    const FieldLayout& Field(FieldKind kind) const {
        return fields[static_cast<std::size_t>(kind)];
    }
    bool BuiltIn() const { return origin.empty(); }
    // Whether decoding can tell a frame of this format from another: any
    // check, required bit, fixed value or BCD field.
    bool HasChecks() const;
    // The positions no field, check, written or required bit takes: a card of
    // the format always carries 0 there, so a 1 rules the format out.
    std::vector<std::int32_t> UnusedPositions() const;
    // How many bits' worth of frames the checks and the unused positions rule
    // out, in thousandths of a bit: the stricter a format, the fewer frames
    // pass it.
    std::int64_t StrictnessMillibits() const;

    friend bool operator==(const FormatDefinition&, const FormatDefinition&) = default;
};

} // namespace decoding
