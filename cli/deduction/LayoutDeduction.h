#pragma once

#include "decoding/formats/FormatDefinition.h"
#include "decoding/frames/Frame.h"
#include "decoding/printed/PrintedNumber.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace twdecode {

// Finding a site's card layout from cards whose read and printed number are
// both known. A printed value sits in the frame as its bits, contiguous, in
// the frame's order (first transmitted bit most significant): that fixes
// where each field ends, and where it starts only as far as the leading bits
// that read 0 allow. The bits outside the fields are then check bits (even
// or odd parity over a contiguous range that starts just after the bit or
// ends just before it, as the common formats do), bits of the same value on
// every card, or unexplained.

// One card: its frame and what is printed on it.
struct KnownCard {
    decoding::Frame frame;
    decoding::PrintedNumber printed;
};

// Where a field lies: positions `first` to `last`, most significant first.
// Every start from `earliest` to `latest` reads the same values on every
// card, the bits between reading 0; `first` is the most plausible of them.
struct FieldPlace {
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t earliest = 0;
    std::int32_t latest = 0;

    std::int32_t Width() const { return last - first + 1; }
    bool Settled() const { return earliest == latest; }
};

// A check bit found: the parity that fits every card, and how many other
// covers of its family fit them too.
struct FoundCheck {
    std::int32_t position = 0;
    decoding::CheckKind kind = decoding::CheckKind::EvenParity;
    decoding::PositionSpan cover;
    std::int32_t otherCovers = 0;
    std::vector<decoding::PositionSpan> someOthers; // the likeliest few of them
};

// A bit outside the fields that holds the same value on every card.
struct SteadyBit {
    std::int32_t position = 0;
    bool one = false;
};

struct DeducedLayout {
    std::int32_t length = 0;
    FieldPlace card;
    std::optional<FieldPlace> site;
    std::vector<FoundCheck> checks; // by position
    std::vector<SteadyBit> steady;  // by position
    // Every bit outside the fields that held the same value on every card,
    // check bits included: the pairs cannot tell what such a bit is.
    std::vector<SteadyBit> invariant; // by position
    std::vector<std::int32_t> unexplained;
    // Lower is more plausible; see LayoutDeduction.cpp for what counts.
    std::int32_t penalty = 0;
};

// Every layout that gives each card its printed numbers, one per place
// where the fields end, the most plausible first. The cards must all have
// the same length and at least one of them; a layout has a code site when
// any card's printed number has one. Empty when none fits.
std::vector<DeducedLayout> DeduceLayouts(std::span<const KnownCard> cards);

// How many more cards of random numbers would, on average, leave only one
// of `choices` equally fitting alternatives: each halves them.
std::int32_t CardsToDecide(std::int32_t choices);

} // namespace twdecode
