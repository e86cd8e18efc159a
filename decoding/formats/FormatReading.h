#pragma once

#include "decoding/formats/FormatDefinition.h"
#include "decoding/frames/Frame.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace decoding {

// How a frame fares against a format: every check passes (parity, check
// bytes, required bits, fixed values, BCD digits), the format has nothing to
// check, or some check fails. The ranking puts them in this order.
enum class Verdict : std::uint8_t { ChecksPass, NoChecks, ChecksFail };

class CompiledFormat;

// One format's reading of one frame. Failures are kept as masks of frame
// positions (as in Frame::bits), so a reading holds no list and a read
// allocates nothing. The field values are read from the frame when asked
// for: a read is read with every format of its length, and most of those
// readings are ranked, never printed.
struct FormatReading {
    std::size_t format = 0; // the format's index in its catalogue
    Verdict verdict = Verdict::NoChecks;
    std::uint64_t wrongCheckBits = 0;     // parity bits that are wrong
    std::uint64_t wrongCheckBytes = 0;    // the positions of check bytes that are wrong
    std::uint64_t failedRequiredBits = 0; // required bits that have the other value
    std::uint64_t unusedBitsSet = 0;      // positions the format never uses that hold a 1
    std::uint8_t failedFields = 0;        // one bit per FieldKind: a fixed value not met
                                          // or a BCD digit above 9
    // Formats of one length that check the same bits over the same positions
    // share this number: no frame passes one and fails the other.
    std::uint32_t checkClass = 0;
    // What the field values are read from: the frame's bits and the
    // compiled format, none for a frame of another length.
    std::uint64_t bits = 0;
    const CompiledFormat* reader = nullptr;

    // A field's value; none where the format lacks the field or where its
    // BCD digits are not digits.
    std::optional<std::uint64_t> Field(FieldKind kind) const;
    // Every field's value, in FieldKind order.
    std::array<std::optional<std::uint64_t>, FieldKindCount> Fields() const;
    bool FieldFailed(FieldKind kind) const {
        return (failedFields >> static_cast<unsigned>(kind) & 1U) != 0;
    }
};

// The readings of a frame in rank order, as a view over readings kept in
// standing order: ranking a read moves small indexes, not readings. The
// storage is kept from read to read.
class RankedReadings {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = FormatReading;
        using difference_type = std::ptrdiff_t;
        using pointer = const FormatReading*;
        using reference = const FormatReading&;

        Iterator() = default;
        Iterator(const RankedReadings* ranked, std::size_t rank) : ranked_(ranked), rank_(rank) {}
        reference operator*() const { return (*ranked_)[rank_]; }
        pointer operator->() const { return &(*ranked_)[rank_]; }
        Iterator& operator++() {
            ++rank_;
            return *this;
        }
        Iterator operator++(int) {
            const Iterator before = *this;
            ++rank_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.rank_ == b.rank_; }

    private:
        const RankedReadings* ranked_ = nullptr;
        std::size_t rank_ = 0;
    };

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const FormatReading& operator[](std::size_t rank) const { return standing_[order_[rank]]; }
    const FormatReading& front() const { return (*this)[0]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

    // Room for `count` readings, so that no later read allocates.
    void Reserve(std::size_t count) {
        standing_.reserve(count);
        order_.reserve(count);
    }
    // `count` readings to fill in standing order, then to rank; the vectors
    // only grow, so that changing length constructs nothing.
    std::span<FormatReading> Prepare(std::size_t count) {
        if (standing_.size() < count) {
            standing_.resize(count);
            order_.resize(count);
        }
        count_ = count;
        return std::span(standing_).first(count);
    }
    // Puts the reading of standing index `standing` at `rank`.
    void Place(std::size_t rank, std::size_t standing) {
        order_[rank] = static_cast<std::uint32_t>(standing);
    }
    // Moves the reading at rank `from` up to rank `to`, those between one
    // rank down.
    void Raise(std::size_t from, std::size_t to) {
        const std::uint32_t standing = order_[from];
        std::copy_backward(order_.begin() + static_cast<std::ptrdiff_t>(to),
                           order_.begin() + static_cast<std::ptrdiff_t>(from),
                           order_.begin() + static_cast<std::ptrdiff_t>(from) + 1);
        order_[to] = standing;
    }
    // The storage's address: the same as long as no read needed more room.
    const FormatReading* Storage() const { return standing_.data(); }

private:
    std::vector<FormatReading> standing_;
    std::vector<std::uint32_t> order_; // the standing index of each rank
    std::size_t count_ = 0;
};

// Every format of a frame's length, in rank order: those whose checks pass,
// then those with no checks, then those whose checks fail; within each group
// the site's own formats first, then the common ones, then the stricter
// ones, then table order.
struct FrameReadings {
    RankedReadings ranked;
    std::size_t passing = 0;   // how many lead the ranking with all checks passed
    std::size_t unchecked = 0; // how many follow with nothing to check

    // The first format whose checks pass, if any.
    const FormatReading* Probable() const { return passing > 0 ? &ranked.front() : nullptr; }
    // When no format's checks pass, the first with nothing to check: a
    // possible format, of which nothing could be checked.
    const FormatReading* Possible() const {
        return passing == 0 && unchecked > 0 ? &ranked.front() : nullptr;
    }
    // Calls `visit` with each other passing reading whose format checks the
    // same bits as the probable one: the frame cannot tell them apart.
    template <typename Visit> void ForEachTwinOfProbable(Visit&& visit) const {
        for (std::size_t rank = 1; rank < passing; ++rank) {
            if (ranked[rank].checkClass == ranked.front().checkClass) {
                visit(ranked[rank]);
            }
        }
    }
    std::size_t TwinsOfProbable() const {
        std::size_t count = 0;
        ForEachTwinOfProbable([&](const FormatReading&) { ++count; });
        return count;
    }
    // Puts the reading of `format` first among those of its verdict: a frame
    // computed for that format reads first as it, before the formats that
    // read the same bits as well as it does.
    void Lead(std::size_t format) {
        for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
            if (ranked[rank].format == format) {
                ranked.Raise(rank, rank < passing               ? 0
                                   : rank < passing + unchecked ? passing
                                                                : passing + unchecked);
                return;
            }
        }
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
