#include "deduction/LayoutDeduction.h"

#include <algorithm>
#include <array>
#include <bit>

namespace twdecode {

namespace {

using decoding::Frame;

// Masks of frame positions: position p is bit p - 1.
std::uint64_t PositionBit(std::int32_t position) {
    return std::uint64_t{1} << (position - 1);
}

std::uint64_t SpanBits(std::int32_t first, std::int32_t last) {
    return decoding::LowBits(last) & ~decoding::LowBits(first - 1);
}

// The value of positions `first` to `last` of a frame.
std::uint64_t ValueAt(const Frame& frame, std::int32_t first, std::int32_t last) {
    return (frame.bits >> (frame.length - last)) & decoding::LowBits(last - first + 1);
}

std::optional<std::uint64_t> PrintedValue(const KnownCard& card, decoding::FieldKind kind) {
    return kind == decoding::FieldKind::SiteCode ? card.printed.siteCode
                                                 : std::optional(card.printed.cardNumber);
}

struct StartRange {
    std::int32_t earliest = 0;
    std::int32_t latest = 0;
};

// The starts a field ending at `last` may have so that it reads the printed
// value on every card that prints one: no later than where the widest value
// begins, no earlier than the zeros above every value allow.
std::optional<StartRange> StartsOfFieldEndingAt(std::span<const KnownCard> cards,
                                                decoding::FieldKind kind, std::int32_t last) {
    StartRange range{1, last};
    bool printed = false;
    for (const KnownCard& card : cards) {
        const std::optional<std::uint64_t> value = PrintedValue(card, kind);
        if (!value) {
            continue;
        }
        printed = true;
        const std::int32_t width = std::max(1, static_cast<std::int32_t>(std::bit_width(*value)));
        if (width > last) {
            return std::nullopt;
        }
        const std::uint64_t window = card.frame.bits >> (card.frame.length - last);
        if ((window & decoding::LowBits(width)) != *value) {
            return std::nullopt;
        }
        const std::int32_t room = last - width;
        // A 64-bit value fills a 64-bit frame: nothing above it.
        const std::uint64_t above = room == 0 ? 0 : window >> width;
        const std::int32_t zeros =
            above == 0 ? room : std::min(room, static_cast<std::int32_t>(std::countr_zero(above)));
        range.latest = std::min(range.latest, last - width + 1);
        range.earliest = std::max(range.earliest, last - width - zeros + 1);
    }
    if (!printed || range.earliest > range.latest) {
        return std::nullopt;
    }
    return range;
}

// For one position, which contiguous covers make it a parity bit on every
// card: those starting just after it (by the position they end at) and
// those ending just before it (by the position they start at), with the
// kind each needs.
struct CoverFits {
    std::uint64_t leadEnds = 0;
    std::uint64_t leadOdd = 0;
    std::uint64_t trailStarts = 0;
    std::uint64_t trailOdd = 0;
};

// Whether every card gives the same parity of the cover and the bit; if
// so, `odd` tells which parity.
bool FitsEveryCard(std::span<const KnownCard> cards, std::int32_t position, std::int32_t first,
                   std::int32_t last, bool& odd) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Frame& frame = cards[i].frame;
        const bool ones = (std::popcount(ValueAt(frame, first, last)) & 1) != 0;
        const bool sum = ones != decoding::BitAt(frame, position);
        if (i > 0 && sum != odd) {
            return false;
        }
        odd = sum;
    }
    return true;
}

std::vector<CoverFits> AllCoverFits(std::span<const KnownCard> cards, std::int32_t length) {
    std::vector<CoverFits> fits(static_cast<std::size_t>(length) + 1);
    for (std::int32_t position = 1; position <= length; ++position) {
        CoverFits& fit = fits[static_cast<std::size_t>(position)];
        bool odd = false;
        for (std::int32_t end = position + 1; end <= length; ++end) {
            if (FitsEveryCard(cards, position, position + 1, end, odd)) {
                fit.leadEnds |= PositionBit(end);
                fit.leadOdd |= odd ? PositionBit(end) : 0;
            }
        }
        for (std::int32_t start = 1; start < position; ++start) {
            if (FitsEveryCard(cards, position, start, position - 1, odd)) {
                fit.trailStarts |= PositionBit(start);
                fit.trailOdd |= odd ? PositionBit(start) : 0;
            }
        }
    }
    return fits;
}

// What every layout of these cards shares: the length, the covers that fit
// and which bits vary from card to card.
struct Cards {
    std::span<const KnownCard> cards;
    std::int32_t length = 0;
    std::vector<CoverFits> fits;
    std::uint64_t varying = 0; // positions that differ between cards
    std::uint64_t ones = 0;    // positions that hold 1 on every card
};

// The frame's bits as a mask of positions.
std::uint64_t ByPosition(const Frame& frame) {
    std::uint64_t mask = 0;
    for (std::int32_t position = 1; position <= frame.length; ++position) {
        mask |= decoding::BitAt(frame, position) ? PositionBit(position) : 0;
    }
    return mask;
}

Cards Prepare(std::span<const KnownCard> cards) {
    Cards prepared{cards, cards.front().frame.length, {}, 0, ~std::uint64_t{0}};
    prepared.fits = AllCoverFits(cards, prepared.length);
    const std::uint64_t first = ByPosition(cards.front().frame);
    for (const KnownCard& card : cards) {
        const std::uint64_t bits = ByPosition(card.frame);
        prepared.varying |= bits ^ first;
        prepared.ones &= bits;
    }
    prepared.ones &= decoding::LowBits(prepared.length);
    return prepared;
}

// The widths the common formats give their fields: a layout that uses them
// is a little likelier.
bool CommonWidth(decoding::FieldKind kind, std::int32_t width) {
    constexpr std::array<std::int32_t, 6> cardWidths{14, 16, 19, 20, 24, 32};
    constexpr std::array<std::int32_t, 5> siteWidths{8, 10, 12, 13, 16};
    return kind == decoding::FieldKind::SiteCode
               ? std::find(siteWidths.begin(), siteWidths.end(), width) != siteWidths.end()
               : std::find(cardWidths.begin(), cardWidths.end(), width) != cardWidths.end();
}

// The covers a check bit at `position` may take without covering a bit in
// `forbidden`: from just after it up to the next forbidden bit, or from just
// after the previous forbidden bit up to it.
std::uint64_t LeadRoom(std::int32_t position, std::int32_t length, std::uint64_t forbidden) {
    const std::uint64_t after = forbidden & ~decoding::LowBits(position);
    const std::int32_t limit = after == 0 ? length : std::countr_zero(after);
    return limit > position ? SpanBits(position + 1, limit) : 0;
}

std::uint64_t TrailRoom(std::int32_t position, std::uint64_t forbidden) {
    const std::uint64_t before = forbidden & decoding::LowBits(position - 1);
    const std::int32_t floor = before == 0 ? 1 : 64 - std::countl_zero(before) + 1;
    return floor < position ? SpanBits(floor, position - 1) : 0;
}

constexpr std::size_t OthersShown = 3;

// The check bit at `position`, its cover the one of the fitting covers
// nearest the common formats' halves of the data bits (a cover from the bit
// to `leadEnd`, or from `trailStart` to the bit), then the next nearest few;
// none when no cover fits. Found by walking outwards from those ends, as a
// layout is weighed many times.
std::optional<FoundCheck> ChooseCheck(const Cards& cards, std::int32_t position,
                                      std::uint64_t forbidden, std::int32_t leadEnd,
                                      std::int32_t trailStart) {
    const CoverFits& fit = cards.fits[static_cast<std::size_t>(position)];
    const std::uint64_t leads = fit.leadEnds & LeadRoom(position, cards.length, forbidden);
    const std::uint64_t trails = fit.trailStarts & TrailRoom(position, forbidden);
    if (leads == 0 && trails == 0) {
        return std::nullopt;
    }
    FoundCheck check{position, decoding::CheckKind::EvenParity, {}, -1, {}};
    const auto take = [&](decoding::PositionSpan span, bool odd) {
        if (check.otherCovers < 0) {
            check.cover = span;
            check.kind = odd ? decoding::CheckKind::OddParity : decoding::CheckKind::EvenParity;
        } else if (check.someOthers.size() < OthersShown) {
            check.someOthers.push_back(span);
        }
        ++check.otherCovers;
    };
    const auto has = [](std::uint64_t mask, std::int32_t at) {
        return at >= 1 && at <= 64 && (mask & PositionBit(at)) != 0;
    };
    const std::int32_t fitting = std::popcount(leads) + std::popcount(trails);
    for (std::int32_t distance = 0; check.otherCovers + 1 < fitting; ++distance) {
        for (const std::int32_t at : {leadEnd - distance, leadEnd + distance}) {
            if (has(leads, at)) {
                take({position + 1, at}, (fit.leadOdd & PositionBit(at)) != 0);
            }
            if (distance == 0) {
                break;
            }
        }
        for (const std::int32_t at : {trailStart - distance, trailStart + distance}) {
            if (has(trails, at)) {
                take({at, position - 1}, (fit.trailOdd & PositionBit(at)) != 0);
            }
            if (distance == 0) {
                break;
            }
        }
    }
    return check;
}

// What counts against a layout, most first: a bit nothing explains (it
// varies from card to card and no parity fits it); a gap between the two
// fields; a check bit inside the frame rather than at one of its ends (with
// few cards some parity fits almost any varying bit by chance); a bit
// outside the fields that holds the same value on every card (seen on every
// card, though the common formats leave few); an end of the frame without a
// check bit; a field width no common format has.
constexpr std::int32_t UnexplainedCost = 100;
constexpr std::int32_t GapCost = 10;
constexpr std::int32_t InnerCheckCost = 5;
constexpr std::int32_t SteadyCost = 3;
constexpr std::int32_t BareEndCost = 2;
constexpr std::int32_t UncommonWidthCost = 1;

std::uint64_t FieldBits(const FieldPlace& place) {
    return SpanBits(place.first, place.last);
}

bool Swallowable(std::int32_t position, const FieldPlace& place) {
    return position >= place.earliest && position < place.first;
}

// A zero above a field's values that a start further up would have taken.
bool SwallowableZero(std::int32_t position, const FieldPlace& card,
                     const std::optional<FieldPlace>& site) {
    return Swallowable(position, card) || (site && Swallowable(position, *site));
}

// The bits outside the fields explained one by one, and the layout's
// penalty.
DeducedLayout Explain(const Cards& cards, const FieldPlace& card,
                      const std::optional<FieldPlace>& site) {
    const std::int32_t length = cards.length;
    DeducedLayout layout{length, card, site, {}, {}, {}, {}, 0};
    const std::uint64_t fields = FieldBits(card) | (site ? FieldBits(*site) : 0);
    const std::uint64_t outside = decoding::LowBits(length) & ~fields;
    const std::uint64_t ends = PositionBit(1) | PositionBit(length);
    const std::uint64_t forbidden = outside & (cards.varying | ends);

    // The data bits lie between the end bits that are check bits; the
    // common formats check each half of them from one end.
    const bool leadOutside = (outside & PositionBit(1)) != 0;
    const bool trailOutside = (outside & PositionBit(length)) != 0;
    std::optional<FoundCheck> lead =
        leadOutside ? ChooseCheck(cards, 1, forbidden, length, 1) : std::nullopt;
    std::optional<FoundCheck> trail = trailOutside && length > 1
                                          ? ChooseCheck(cards, length, forbidden, length, 1)
                                          : std::nullopt;
    const std::int32_t low = lead ? 2 : 1;
    const std::int32_t high = trail ? length - 1 : length;
    const std::int32_t leadEnd = low - 1 + (high - low + 2) / 2;
    const std::int32_t trailStart = leadEnd + 1;

    for (std::int32_t position = 1; position <= length; ++position) {
        const std::uint64_t bit = PositionBit(position);
        if ((outside & bit) == 0) {
            continue;
        }
        const bool end = (ends & bit) != 0;
        if ((cards.varying & bit) == 0) {
            layout.invariant.push_back({position, (cards.ones & bit) != 0});
        }
        std::optional<FoundCheck> check;
        if (end || (cards.varying & bit) != 0) {
            check = ChooseCheck(cards, position, forbidden, leadEnd, trailStart);
        }
        if (check) {
            layout.penalty += end ? 0 : InnerCheckCost;
            layout.checks.push_back(*check);
        } else if ((cards.varying & bit) == 0) {
            // Zeros a field could have taken cost nothing either way: which
            // start is likelier is for the field's width to say, so that a
            // 16-bit field next to a code site the pairs do not print does
            // not swallow the site's leading zeros.
            layout.penalty += SwallowableZero(position, card, site) ? 0 : SteadyCost;
            layout.steady.push_back({position, (cards.ones & bit) != 0});
        } else {
            layout.penalty += UnexplainedCost;
            layout.unexplained.push_back(position);
        }
    }
    layout.penalty += BareEndCost * std::popcount(fields & ends);
    if (site) {
        const std::int32_t gap =
            site->last < card.first ? card.first - site->last - 1 : site->first - card.last - 1;
        layout.penalty += GapCost * gap;
        layout.penalty +=
            CommonWidth(decoding::FieldKind::SiteCode, site->Width()) ? 0 : UncommonWidthCost;
    }
    layout.penalty +=
        CommonWidth(decoding::FieldKind::CardNumber, card.Width()) ? 0 : UncommonWidthCost;
    return layout;
}

// The starts worth weighing for a field: either end of its range, the
// place next to the other field or to a check bit at the frame's start,
// and the common widths.
std::vector<std::int32_t> StartsToWeigh(const FieldPlace& place, decoding::FieldKind kind,
                                        std::int32_t nextToOther) {
    std::vector<std::int32_t> starts{place.earliest, place.latest, nextToOther, 1, 2};
    for (std::int32_t width = 1; width <= place.last; ++width) {
        if (CommonWidth(kind, width)) {
            starts.push_back(place.last - width + 1);
        }
    }
    std::erase_if(
        starts, [&](std::int32_t start) { return start < place.earliest || start > place.latest; });
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// The most plausible starts for fields that end where given.
DeducedLayout BestStarts(const Cards& cards, FieldPlace card, std::optional<FieldPlace> site) {
    std::optional<DeducedLayout> best;
    const auto weigh = [&](const FieldPlace& cardPlace,
                           const std::optional<FieldPlace>& sitePlace) {
        DeducedLayout layout = Explain(cards, cardPlace, sitePlace);
        if (!best || layout.penalty < best->penalty) {
            best = std::move(layout);
        }
    };
    const std::int32_t afterSite = site ? site->last + 1 : 0;
    for (const std::int32_t cardStart :
         StartsToWeigh(card, decoding::FieldKind::CardNumber, afterSite)) {
        card.first = cardStart;
        if (!site) {
            weigh(card, std::nullopt);
            continue;
        }
        for (const std::int32_t siteStart :
             StartsToWeigh(*site, decoding::FieldKind::SiteCode, card.last + 1)) {
            site->first = siteStart;
            weigh(card, site);
        }
    }
    return *best;
}

// Where each field of a card may end, with the starts each end allows.
std::vector<FieldPlace> PlacesOf(std::span<const KnownCard> cards, decoding::FieldKind kind,
                                 std::int32_t length) {
    std::vector<FieldPlace> places;
    for (std::int32_t last = 1; last <= length; ++last) {
        if (const auto range = StartsOfFieldEndingAt(cards, kind, last)) {
            places.push_back({range->latest, last, range->earliest, range->latest});
        }
    }
    return places;
}

// The site code and the card number never share a bit: the field that
// ends later starts after the other ends. False when they cannot both fit.
bool Separate(FieldPlace& card, FieldPlace& site) {
    if (site.last == card.last) {
        return false;
    }
    FieldPlace& later = site.last > card.last ? site : card;
    const FieldPlace& earlier = site.last > card.last ? card : site;
    later.earliest = std::max(later.earliest, earlier.last + 1);
    return later.earliest <= later.latest;
}

} // namespace

std::vector<DeducedLayout> DeduceLayouts(std::span<const KnownCard> cards) {
    std::vector<DeducedLayout> layouts;
    if (cards.empty()) {
        return layouts;
    }
    const Cards prepared = Prepare(cards);
    const std::int32_t length = prepared.length;
    const std::vector<FieldPlace> cardPlaces =
        PlacesOf(cards, decoding::FieldKind::CardNumber, length);
    const bool sitePrinted = std::any_of(cards.begin(), cards.end(), [](const KnownCard& card) {
        return card.printed.siteCode.has_value();
    });
    if (!sitePrinted) {
        for (const FieldPlace& card : cardPlaces) {
            layouts.push_back(BestStarts(prepared, card, std::nullopt));
        }
    } else {
        const std::vector<FieldPlace> sitePlaces =
            PlacesOf(cards, decoding::FieldKind::SiteCode, length);
        for (const FieldPlace& cardPlace : cardPlaces) {
            for (const FieldPlace& sitePlace : sitePlaces) {
                FieldPlace card = cardPlace;
                FieldPlace site = sitePlace;
                if (Separate(card, site)) {
                    layouts.push_back(BestStarts(prepared, card, site));
                }
            }
        }
    }
    std::stable_sort(
        layouts.begin(), layouts.end(),
        [](const DeducedLayout& a, const DeducedLayout& b) { return a.penalty < b.penalty; });
    return layouts;
}

std::int32_t CardsToDecide(std::int32_t choices) {
    return choices <= 1
               ? 0
               : static_cast<std::int32_t>(std::bit_width(static_cast<std::uint32_t>(choices - 1)));
}

} // namespace twdecode
