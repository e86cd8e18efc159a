#include "decoding/formats/FormatDefinition.h"

#include "decoding/frames/Frame.h"

#include <algorithm>

namespace decoding {

std::string_view FieldLabel(FieldKind kind) {
    switch (kind) {
    case FieldKind::SiteCode:
        return "code site";
    case FieldKind::CardNumber:
        return "numéro de carte";
    case FieldKind::IssueLevel:
        return "niveau d'émission";
    case FieldKind::OemCode:
        return "code OEM";
    }
    return "";
}

std::vector<std::int32_t> Expand(const PositionList& list) {
    std::vector<std::int32_t> positions;
    for (const PositionSpan& span : list) {
        for (std::int32_t position = span.first; position <= span.last; ++position) {
            positions.push_back(position);
        }
    }
    return positions;
}

std::vector<std::int32_t> Expand(const std::vector<CoverPart>& cover) {
    std::vector<std::int32_t> positions;
    for (const CoverPart& part : cover) {
        for (const std::int32_t position : Expand(part.spans)) {
            if (part.modulus == 0 || position % part.modulus != part.skipped) {
                positions.push_back(position);
            }
        }
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

std::int32_t FieldLayout::Width() const {
    std::int32_t width = 0;
    for (const PositionSpan& span : positions) {
        width += span.last - span.first + 1;
    }
    return width;
}

std::uint64_t FieldLayout::Largest() const {
    if (fixedValue) {
        return *fixedValue;
    }
    const std::int32_t width = Width();
    if (bcd) {
        std::uint64_t largest = 0;
        for (std::int32_t digit = 0; digit < width / 4; ++digit) {
            largest = largest * 10 + 9;
        }
        return largest;
    }
    return width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
}

bool FormatDefinition::HasChecks() const {
    return !checks.empty() || !required.empty() ||
           std::any_of(fields.begin(), fields.end(), [](const FieldLayout& field) {
               return field.Present() && (field.bcd || field.fixedValue);
           });
}

std::vector<std::int32_t> FormatDefinition::UnusedPositions() const {
    // One bit per position, 1 to 64, gathered span by span: the catalogue
    // asks for every format when it starts, so nothing is listed or
    // allocated on the way.
    std::uint64_t used = 0;
    const auto use = [&](const PositionList& positions) {
        for (const PositionSpan& span : positions) {
            for (std::int32_t position = std::max(span.first, 1);
                 position <= std::min({span.last, length, WidestFrameLength}); ++position) {
                used |= std::uint64_t{1} << (position - 1);
            }
        }
    };
    for (const FieldLayout& field : fields) {
        use(field.positions);
    }
    for (const CheckRule& check : checks) {
        use({check.target});
    }
    for (const std::vector<BitConstraint>* constraints : {&written, &required}) {
        for (const BitConstraint& constraint : *constraints) {
            use(constraint.positions);
        }
    }
    std::vector<std::int32_t> unused;
    for (std::int32_t position = 1; position <= length; ++position) {
        if ((used >> (position - 1) & 1U) == 0) {
            unused.push_back(position);
        }
    }
    return unused;
}

std::int64_t FormatDefinition::StrictnessMillibits() const {
    // A BCD digit allows 10 of 16 nibbles: log2(16 / 10) bits ruled out.
    constexpr std::int64_t BcdDigitMillibits = 678;
    // An unused position is a bit that must be 0: as strict as a required
    // bit.
    std::int64_t millibits = 1000 * static_cast<std::int64_t>(UnusedPositions().size());
    for (const CheckRule& check : checks) {
        millibits += 1000 * (check.target.last - check.target.first + 1);
    }
    for (const BitConstraint& constraint : required) {
        millibits += 1000 * static_cast<std::int64_t>(constraint.bits.size());
    }
    for (const FieldLayout& field : fields) {
        if (field.fixedValue) {
            millibits += 1000 * field.Width();
        } else if (field.bcd) {
            millibits += BcdDigitMillibits * (field.Width() / 4);
        }
    }
    return millibits;
}

} // namespace decoding
