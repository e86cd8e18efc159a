#include "deduction/Uncertainties.h"

#include "decoding/formats/FormatRowWriter.h"
#include "decoding/frames/Wording.h"
#include "deduction/SteadyRuns.h"
#include "text/BitRanges.h"

#include <algorithm>

namespace twdecode {

namespace {

std::string SpanText(const decoding::PositionSpan& span) {
    return decoding::PositionsText({span});
}

// A field whose start the cards do not fix: the zeros above its values could
// belong to it or not. No number read changes; only a number that reaches
// the earliest start's bit settles it, which a site may never issue.
std::string FieldStartDoubt(const FieldPlace& place, std::string_view name) {
    const std::uint64_t reaching = std::uint64_t{1} << (place.last - place.earliest);
    return std::string(name) + " commence entre le bit " + std::to_string(place.earliest) +
           " et le bit " + std::to_string(place.latest) +
           " (retenu : " + std::to_string(place.first) + ", " + std::to_string(place.Width()) +
           " bits) : " + (place.latest - place.earliest == 1 ? "le " : "les ") +
           BitRangeText(place.earliest, place.latest - 1) +
           (place.latest - place.earliest == 1 ? " vaut" : " valent") +
           " 0 sur chaque carte, aucun numéro lu n'en dépend ; une paire de plus dont " +
           std::string(name) + " atteint " + std::to_string(reaching) + " le fixerait au bit " +
           std::to_string(place.earliest);
}

std::string CheckDoubt(const FoundCheck& check) {
    std::string others;
    for (const decoding::PositionSpan& span : check.someOthers) {
        others += (others.empty() ? "" : ", ") + SpanText(span);
    }
    // The count covers every fitting alternative but the list holds only a few, so the ellipsis
    // marks a partial list.
    if (check.otherCovers > static_cast<std::int32_t>(check.someOthers.size())) {
        others += "…";
    }
    // The cover retained is itself one of the choices, hence the + 1: three others make four
    // choices, which two halvings bring down to one.
    const std::int32_t more = CardsToDecide(check.otherCovers + 1);
    return "le contrôle du bit " + std::to_string(check.position) + " couvre " +
           SpanText(check.cover) + " ; " + std::to_string(check.otherCovers) +
           (check.otherCovers == 1 ? " autre couverture convient"
                                   : " autres couvertures conviennent") +
           " aussi (" + others + ") ; environ " + std::to_string(more) +
           (more == 1 ? " paire de plus les départagerait" : " paires de plus les départageraient");
}

std::string UnexplainedDoubt(const std::vector<std::int32_t>& positions) {
    std::string list;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        list += decoding::ListSeparator(i, positions.size());
        list += std::to_string(positions[i]);
    }
    return (positions.size() == 1 ? "le bit " + list + " varie" : "les bits " + list + " varient") +
           " d'une carte à l'autre sans champ ni parité qui l'explique";
}

// Without a printed code site, bits every card holds alike beside the card
// number may be the site's code site: naming their value lets the
// technician check it against the badge list.
std::string SiteCodeHint(const decoding::BitConstraint& run) {
    constexpr std::size_t ShortestSiteCode = 4;
    const decoding::PositionSpan span = run.positions.front();
    if (run.bits.size() < ShortestSiteCode || run.bits.find('1') == std::string::npos) {
        return {};
    }
    return "les " + BitRangeText(span.first, span.last) + " valent " + run.bits +
           " sur chaque carte : c'est peut-être le code site (" +
           std::to_string(std::stoull(run.bits, nullptr, 2)) +
           ") ; une paire avec le code site imprimé (comme 123/4567) le situerait";
}

// Bits outside the fields that no pair changed: a fixed bit, a check bit over
// bits that did not change either, or a field of its own (an OEM code, an
// issue level) of the same value on every card; only a card where it
// differs would tell.
std::string InvariantDoubt(const decoding::BitConstraint& run) {
    const decoding::PositionSpan span = run.positions.front();
    const bool one = span.first == span.last;
    return (one ? "le " : "les ") + BitRangeText(span.first, span.last) +
           (one ? " vaut " : " valent ") + run.bits +
           " sur chaque carte : ces paires ne disent pas " + (one ? "son rôle" : "leur rôle") +
           " (bit fixe, parité ou champ de même valeur partout) ; une carte où " +
           (one ? "il diffère" : "ils diffèrent") + " le dirait";
}

} // namespace

std::vector<std::string> Uncertainties(const DeducedLayout& layout, std::size_t cardCount) {
    std::vector<std::string> doubts;
    if (layout.site && !layout.site->Settled()) {
        doubts.push_back(FieldStartDoubt(*layout.site, "le code site"));
    }
    if (!layout.card.Settled()) {
        doubts.push_back(FieldStartDoubt(layout.card, "le numéro de carte"));
    }
    for (const FoundCheck& check : layout.checks) {
        if (check.otherCovers > 0) {
            doubts.push_back(CheckDoubt(check));
        }
    }
    std::vector<decoding::PositionSpan> hinted;
    if (!layout.site) {
        for (const decoding::BitConstraint& run : SteadyRuns(layout.steady)) {
            if (std::string hint = SiteCodeHint(run); !hint.empty()) {
                doubts.push_back(std::move(hint));
                hinted.push_back(run.positions.front());
            }
        }
    }
    if (cardCount > 1) {
        std::vector<SteadyBit> invariant = layout.invariant;
        std::erase_if(invariant, [&](const SteadyBit& bit) {
            return std::any_of(hinted.begin(), hinted.end(),
                               [&](const decoding::PositionSpan& span) {
                                   return bit.position >= span.first && bit.position <= span.last;
                               });
        });
        for (const decoding::BitConstraint& run : SteadyRuns(invariant)) {
            doubts.push_back(InvariantDoubt(run));
        }
    }
    if (!layout.unexplained.empty()) {
        doubts.push_back(UnexplainedDoubt(layout.unexplained));
    }
    if (cardCount == 1) {
        doubts.insert(doubts.begin(),
                      "une seule paire fixe où finit chaque champ, pas toujours où il commence, "
                      "et toute parité s'y accorde");
    }
    return doubts;
}

} // namespace twdecode
