#include "deduction/DeductionText.h"

#include "decoding/formats/FormatRowWriter.h"
#include "decoding/frames/Wording.h"
#include "deduction/DeducedFormat.h"
#include "deduction/SteadyRuns.h"
#include "deduction/Uncertainties.h"
#include "output/TextLabel.h"

#include <string>

namespace twdecode {

namespace {

constexpr std::size_t LayoutsShown = 10;

void PutLine(OutputBuffer& out, std::string_view label, std::string_view value) {
    PutLabel(out, label);
    out.Put(value);
    out.Put('\n');
}

// Continuation lines of a label line are aligned under its value.
void PutLines(OutputBuffer& out, std::string_view label, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        PutLine(out, i == 0 ? label : "", values[i]);
    }
}

std::string FieldText(const FieldPlace& place) {
    return decoding::PositionsText({{place.first, place.last}}) + " (" +
           decoding::BitCount(place.Width()) + ")";
}

// Runs of steady bits with the values they hold: "32-35 = 0000".
std::vector<std::string> SteadyTexts(const std::vector<SteadyBit>& steady) {
    std::vector<std::string> texts;
    for (const decoding::BitConstraint& run : SteadyRuns(steady)) {
        texts.push_back(decoding::ConstraintText(run));
    }
    return texts;
}

void PutLayout(OutputBuffer& out, const DeducedLayout& layout, std::size_t rank,
               std::size_t cardCount) {
    out.Put("Mise en page ");
    out.PutUnsigned(rank);
    out.Put(rank == 1 ? " (la plus plausible)\n" : "\n");
    if (layout.site) {
        PutLine(out, "Code site", FieldText(*layout.site));
    }
    PutLine(out, "Numéro de carte", FieldText(layout.card));
    const decoding::FormatDefinition format = DeducedFormat(layout, cardCount);
    std::vector<std::string> checks;
    for (const decoding::CheckRule& check : format.checks) {
        checks.push_back(decoding::CheckText(check));
    }
    PutLines(out, "Contrôles", checks.empty() ? std::vector<std::string>{"aucun"} : checks);
    PutLines(out, "Bits constants", SteadyTexts(layout.steady));
    std::vector<std::string> unexplained;
    for (const std::int32_t position : layout.unexplained) {
        unexplained.push_back(std::to_string(position));
    }
    PutLines(out, "Bits inexpliqués", unexplained);
    PutLines(out, "Incertain", Uncertainties(layout, cardCount));
}

} // namespace

std::string OtherLayoutsDoubt(std::size_t layoutCount) {
    if (layoutCount <= 1) {
        return {};
    }
    const std::size_t others = layoutCount - 1;
    return std::to_string(others) +
           (others == 1 ? " autre mise en page donne" : " autres mises en page donnent") +
           " aussi ces numéros ; une paire de plus, d'une autre carte, les départage le plus "
           "souvent";
}

std::string KnownFormatsText(std::span<const std::string> names) {
    return decoding::JoinedList(names) + (names.size() == 1 ? " donne" : " donnent") +
           " déjà ces numéros : --format-carte " + names.front();
}

void WriteDeductionText(std::span<const DeducedLayout> layouts, std::size_t cardCount,
                        std::span<const std::string> knownFormats, OutputBuffer& out) {
    out.PutUnsigned(cardCount);
    out.Put(cardCount == 1 ? " paire, trame de " : " paires, trames de ");
    out.Put(decoding::BitCount(layouts.front().length));
    out.Put(" : ");
    out.PutUnsigned(layouts.size());
    out.Put(layouts.size() == 1 ? " mise en page donne les numéros imprimés\n"
                                : " mises en page donnent les numéros imprimés, la plus "
                                  "plausible d'abord\n");
    if (!knownFormats.empty()) {
        out.Put(KnownFormatsText(knownFormats));
        out.Put('\n');
    }
    for (std::size_t i = 0; i < layouts.size() && i < LayoutsShown; ++i) {
        out.Put('\n');
        PutLayout(out, layouts[i], i + 1, cardCount);
    }
    if (layouts.size() > LayoutsShown) {
        out.Put("\n… et ");
        out.PutUnsigned(layouts.size() - LayoutsShown);
        out.Put(" autres, moins plausibles\n");
    }
    if (layouts.size() > 1) {
        out.Put("\n");
        out.Put(OtherLayoutsDoubt(layouts.size()));
        out.Put(".\n");
    }
}

} // namespace twdecode
