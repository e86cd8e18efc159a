#pragma once

#include "FormatDefinition.h"
#include "Frame.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace decoding {

// How a frame fares against a format: every check passes (parity, check
// bytes, required bits, fixed values, BCD digits), the format has nothing to
// check, or some check fails. The ranking puts them in this order.
enum class Verdict : std::uint8_t { ChecksPass, NoChecks, ChecksFail };

// One format's reading of one frame. Failures are kept as masks of frame
// positions (as in Frame::bits), so a reading holds no list and a read
// allocates nothing.
struct FormatReading {
    std::size_t format = 0; // the format's index in its catalogue
    // The field values; none where the format lacks the field or where its
    // BCD digits are not digits.
    std::array<std::optional<std::uint64_t>, FieldKindCount> fields{};
    Verdict verdict = Verdict::NoChecks;
    std::uint64_t wrongCheckBits = 0;     // parity bits that are wrong
    std::uint64_t wrongCheckBytes = 0;    // the positions of check bytes that are wrong
    std::uint64_t failedRequiredBits = 0; // required bits that have the other value
    std::uint8_t failedFields = 0;        // one bit per FieldKind: a fixed value not met
                                          // or a BCD digit above 9

    const std::optional<std::uint64_t>& Field(FieldKind kind) const {
        return fields[static_cast<std::size_t>(kind)];
    }
    bool FieldFailed(FieldKind kind) const {
        return (failedFields >> static_cast<unsigned>(kind) & 1U) != 0;
    }
};

// Every format of a frame's length, in rank order: those whose checks pass,
// then those with no checks, then those whose checks fail; within each group
// the site's own formats first, then the common ones, then the stricter
// ones, then table order. The storage is kept from read to read.
struct FrameReadings {
    std::vector<FormatReading> ranked;
    std::size_t passing = 0;             // how many lead the ranking with all checks passed
    std::size_t unchecked = 0;           // how many follow with nothing to check
    std::vector<FormatReading> standing; // the readings before ranking, kept for reuse

    // The first format whose checks pass, if any.
    const FormatReading* Probable() const { return passing > 0 ? &ranked.front() : nullptr; }
    // When no format's checks pass, the first with nothing to check: a
    // possible format, of which nothing could be checked.
    const FormatReading* Possible() const {
        return passing == 0 && unchecked > 0 ? &ranked.front() : nullptr;
    }
};

// Calls `visit` with each frame position of `mask` (a mask of Frame::bits for
// a frame of `length` bits), first transmitted first.
template <typename Visit>
void ForEachPosition(std::uint64_t mask, std::int32_t length, Visit&& visit) {
    while (mask != 0) {
        const int highest = 63 - std::countl_zero(mask);
        visit(length - highest);
        mask &= ~(std::uint64_t{1} << highest);
    }
}

} // namespace decoding
