#pragma once

#include "decoding/formats/FormatDefinition.h"
#include "decoding/frames/Wording.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace twdecode {

// Frame positions in the one wording every message and every writer uses:
// "bit 26", "bits 1 et 26", "bits 33 à 40", "bits 2 à 13 et 15". Runs of
// three positions or more read as ranges, so that a wrong check byte reads
// as one; a run of two is its two positions; the whole is a French list
// after one "bit" or "bits".

// Written into anything with Put(std::string_view) and
// PutUnsigned(std::uint64_t), such as the output buffer, without allocating.
template <typename Out> void PutBitRanges(Out& out, std::span<const decoding::PositionSpan> runs);

// The same as a text.
std::string BitRangesText(std::span<const decoding::PositionSpan> runs);
// One run: "bit 5", "bits 5 et 6", "bits 5 à 9".
std::string BitRangeText(std::int32_t first, std::int32_t last);

namespace bitranges {

// A run of two counts as two items of the list.
inline std::size_t Items(const decoding::PositionSpan& run) {
    return run.last == run.first + 1 ? 2 : 1;
}

} // namespace bitranges

template <typename Out> void PutBitRanges(Out& out, std::span<const decoding::PositionSpan> runs) {
    std::size_t count = 0;
    for (const decoding::PositionSpan& run : runs) {
        count += bitranges::Items(run);
    }
    const bool one = runs.size() == 1 && runs.front().first == runs.front().last;
    out.Put(one ? "bit " : "bits ");
    std::size_t index = 0;
    for (const decoding::PositionSpan& run : runs) {
        out.Put(decoding::ListSeparator(index++, count));
        out.PutUnsigned(static_cast<std::uint64_t>(run.first));
        if (run.last == run.first + 1) {
            out.Put(decoding::ListSeparator(index++, count));
            out.PutUnsigned(static_cast<std::uint64_t>(run.last));
        } else if (run.last != run.first) {
            out.Put(" à ");
            out.PutUnsigned(static_cast<std::uint64_t>(run.last));
        }
    }
}

} // namespace twdecode
