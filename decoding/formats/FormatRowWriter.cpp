#include "decoding/formats/FormatRowWriter.h"

#include <cstdio>

namespace decoding {

namespace {

std::string SpanText(const PositionSpan& span) {
    return span.first == span.last ? std::to_string(span.first)
                                   : std::to_string(span.first) + "-" + std::to_string(span.last);
}

std::string CoverText(const std::vector<CoverPart>& cover) {
    std::string text;
    for (const CoverPart& part : cover) {
        if (!text.empty()) {
            text += " et ";
        }
        text += PositionsText(part.spans);
        if (part.modulus != 0) {
            text += " sauf modulo " + std::to_string(part.modulus) + " = " +
                    std::to_string(part.skipped);
        }
    }
    return text;
}

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string TomlString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if ((c >= 0 && c < 0x20) || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string ListText(const std::vector<std::string>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += TomlString(items[i]);
    }
    return text + "]";
}

} // namespace

std::string PositionsText(const PositionList& positions) {
    std::string text;
    for (const PositionSpan& span : positions) {
        if (!text.empty()) {
            text += ',';
        }
        text += SpanText(span);
    }
    return text;
}

std::string FieldText(const FieldLayout& field) {
    if (!field.Present()) {
        return "";
    }
    std::string text = PositionsText(field.positions);
    if (field.bcd) {
        text += " bcd";
    }
    if (field.fixedValue) {
        text += " = " + std::to_string(*field.fixedValue);
    } else if (field.defaultValue) {
        text += " défaut " + std::to_string(*field.defaultValue);
    }
    return text;
}

std::string CheckText(const CheckRule& check) {
    switch (check.kind) {
    case CheckKind::XorBytes:
        return SpanText(check.target) + " xor octets " + CoverText(check.covered);
    case CheckKind::EvenParity:
        return std::to_string(check.target.first) + " paire " + CoverText(check.covered);
    case CheckKind::OddParity:
        break;
    }
    return std::to_string(check.target.first) + " impaire " + CoverText(check.covered);
}

std::string ConstraintText(const BitConstraint& constraint) {
    return PositionsText(constraint.positions) + " = " + constraint.bits;
}

std::string_view CommonnessText(Commonness commonness) {
    switch (commonness) {
    case Commonness::VeryCommon:
        return "très courant";
    case Commonness::Common:
        return "courant";
    case Commonness::Rare:
        break;
    }
    return "rare";
}

FormatRow RowOf(const FormatDefinition& format) {
    FormatRow row;
    row.nom = format.name;
    row.aliases = format.aliases;
    row.description = format.description;
    row.longueur = format.length;
    row.code_site = FieldText(format.Field(FieldKind::SiteCode));
    row.numero_carte = FieldText(format.Field(FieldKind::CardNumber));
    row.niveau = FieldText(format.Field(FieldKind::IssueLevel));
    row.oem = FieldText(format.Field(FieldKind::OemCode));
    for (const CheckRule& check : format.checks) {
        row.controles.push_back(CheckText(check));
    }
    for (const BitConstraint& constraint : format.written) {
        row.fixes.push_back(ConstraintText(constraint));
    }
    for (const BitConstraint& constraint : format.required) {
        row.exiges.push_back(ConstraintText(constraint));
    }
    if (format.commonness != Commonness::Rare) {
        row.frequence = CommonnessText(format.commonness);
    }
    row.source = format.source;
    row.non_confirme = format.unconfirmed;
    return row;
}

std::string FormatFileText(const FormatRow& row) {
    std::string text = "[[format]]\n";
    const auto add = [&](std::string_view key, const std::string& value) {
        if (!value.empty()) {
            text += std::string(key) + " = " + value + "\n";
        }
    };
    const auto addText = [&](std::string_view key, const std::string& value) {
        add(key, value.empty() ? "" : TomlString(value));
    };
    const auto addList = [&](std::string_view key, const std::vector<std::string>& items) {
        add(key, items.empty() ? "" : ListText(items));
    };
    addText("nom", row.nom);
    addList("aliases", row.aliases);
    addText("description", row.description);
    add("longueur", std::to_string(row.longueur));
    addText("code_site", row.code_site);
    addText("numero_carte", row.numero_carte);
    addText("niveau", row.niveau);
    addText("oem", row.oem);
    addList("controles", row.controles);
    addList("fixes", row.fixes);
    addList("exiges", row.exiges);
    addText("frequence", row.frequence);
    addText("source", row.source);
    add("non_confirme", row.non_confirme ? "true" : "");
    return text;
}

} // namespace decoding
