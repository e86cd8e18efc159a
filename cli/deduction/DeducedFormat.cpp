#include "deduction/DeducedFormat.h"

#include "decoding/formats/FormatRowWriter.h"
#include "deduction/SteadyRuns.h"
#include "deduction/Uncertainties.h"

namespace twdecode {

namespace {

decoding::PositionList Positions(const FieldPlace& place) {
    return {{place.first, place.last}};
}

// The bits every card carries alike where they hold a 1: bits of 0 need no
// writing, a format leaves its unused bits at 0.
std::vector<decoding::BitConstraint> FixedRuns(const std::vector<SteadyBit>& steady) {
    std::vector<decoding::BitConstraint> runs = SteadyRuns(steady);
    std::erase_if(runs, [](const decoding::BitConstraint& run) {
        return run.bits.find('1') == std::string::npos;
    });
    return runs;
}

} // namespace

decoding::FormatDefinition DeducedFormat(const DeducedLayout& layout, std::size_t cardCount) {
    decoding::FormatDefinition format;
    format.name = "DEDUIT" + std::to_string(layout.length);
    format.description = "Mise en page déduite de " + std::to_string(cardCount) +
                         (cardCount == 1 ? " carte" : " cartes") +
                         " dont la lecture et le numéro imprimé sont connus";
    format.length = layout.length;
    format.fields[static_cast<std::size_t>(decoding::FieldKind::CardNumber)].positions =
        Positions(layout.card);
    if (layout.site) {
        format.fields[static_cast<std::size_t>(decoding::FieldKind::SiteCode)].positions =
            Positions(*layout.site);
    }
    for (const FoundCheck& check : layout.checks) {
        format.checks.push_back({check.kind,
                                 {check.position, check.position},
                                 {decoding::CoverPart{{check.cover}, 0, 0}}});
    }
    format.written = FixedRuns(layout.steady);
    format.source = "twdecode --deduire";
    return format;
}

std::string DeducedFormatFile(const DeducedLayout& layout, std::size_t cardCount,
                              std::span<const std::string> notes) {
    std::string text = "# Déduit par twdecode --deduire de " + std::to_string(cardCount) +
                       (cardCount == 1 ? " carte" : " cartes") +
                       " dont la lecture et le numéro imprimé sont connus.\n";
    for (const std::string& doubt : Uncertainties(layout, cardCount)) {
        text += "# Incertain : " + doubt + "\n";
    }
    for (const std::string& note : notes) {
        text += "# " + note + "\n";
    }
    return text + decoding::FormatFileText(decoding::RowOf(DeducedFormat(layout, cardCount)));
}

} // namespace twdecode
