#include "output/FormatList.h"

#include "decoding/FormatRowWriter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace twdecode {

namespace {

constexpr std::string_view BuiltInOrigin = "intégré";
constexpr std::string_view UnconfirmedMark = "mise en page non confirmée";

// A format as the list shows it: the words of a format file, and its origin.
struct ListedFormat {
    decoding::FormatRow row;
    std::string origin;
};

ListedFormat Listed(const decoding::FormatDefinition& format) {
    return {decoding::RowOf(format), format.BuiltIn() ? std::string(BuiltInOrigin) : format.origin};
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        joined += (joined.empty() ? "" : std::string(separator)) + part;
    }
    return joined;
}

// Columns a UTF-8 text takes: every byte that does not continue a character.
std::size_t Columns(std::string_view text) {
    std::size_t columns = 0;
    for (const char c : text) {
        columns += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return columns;
}

std::string TextLine(std::string_view label, std::string_view value) {
    constexpr std::size_t LabelWidth = 21;
    std::string line = "  " + std::string(label);
    line.append(LabelWidth - std::min(LabelWidth, Columns(label)), ' ');
    return line + std::string(value) + "\n";
}

// A list one item a line, the first after the label, the others under it:
// items hold commas of their own ("1 paire 5,9,13").
std::string TextLines(std::string_view label, const std::vector<std::string>& items) {
    std::string lines;
    for (const std::string& item : items) {
        lines += TextLine(lines.empty() ? label : "", item);
    }
    return lines;
}

std::string TextBlock(const ListedFormat& listed) {
    const decoding::FormatRow& row = listed.row;
    std::string block = row.nom + (row.description.empty() ? "" : "  " + row.description) +
                        (row.non_confirme ? " (" + std::string(UnconfirmedMark) + ")" : "") + "\n";
    const auto optional = [&](std::string_view label, const std::string& value) {
        if (!value.empty()) {
            block += TextLine(label, value);
        }
    };
    optional("Autres noms", Joined(row.aliases, ", "));
    block += TextLine("Longueur", std::to_string(row.longueur) + " bits");
    optional("Code site", row.code_site);
    optional("Numéro de carte", row.numero_carte);
    optional("Niveau d'émission", row.niveau);
    optional("Code OEM", row.oem);
    block += row.controles.empty() ? TextLine("Contrôles", "aucun")
                                   : TextLines("Contrôles", row.controles);
    block += TextLines("Bits écrits", row.fixes);
    block += TextLines("Bits exigés", row.exiges);
    block += TextLine("Fréquence", row.frequence.empty() ? "rare" : row.frequence);
    optional("Source", row.source);
    return block + TextLine("Origine", listed.origin);
}

// A file name may hold anything; tabs and line breaks must not split a row.
std::string TsvCell(std::string_view text) {
    std::string cell;
    for (const char c : text) {
        switch (c) {
        case '\t':
            cell += "\\t";
            break;
        case '\n':
            cell += "\\n";
            break;
        case '\r':
            cell += "\\r";
            break;
        case '\\':
            cell += "\\\\";
            break;
        default:
            cell += c;
        }
    }
    return cell;
}

// The columns of the first list stay first, for the scripts that read them
// by position; the newer keys follow.
constexpr std::string_view TsvHeader = "nom\tlongueur\tcode_site\tnumero_carte\tcontroles\t"
                                       "description\taliases\tniveau\toem\tfixes\texiges\t"
                                       "frequence\tsource\tnon_confirme\torigine\n";

std::string TsvLine(const ListedFormat& listed) {
    const decoding::FormatRow& row = listed.row;
    const std::vector<std::string> cells = {
        row.nom,
        std::to_string(row.longueur),
        row.code_site,
        row.numero_carte,
        Joined(row.controles, ", "),
        row.description,
        Joined(row.aliases, ", "),
        row.niveau,
        row.oem,
        Joined(row.fixes, ", "),
        Joined(row.exiges, ", "),
        row.frequence.empty() ? "rare" : row.frequence,
        row.source,
        row.non_confirme ? "oui" : "non",
        listed.origin,
    };
    std::string line;
    for (const std::string& cell : cells) {
        line += (line.empty() ? "" : "\t") + TsvCell(cell);
    }
    return line + "\n";
}

// Quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            quoted += "\\u00";
            quoted += Hex[byte >> 4];
            quoted += Hex[byte & 0xFU];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string JsonOptional(const std::string& text) {
    return text.empty() ? "null" : JsonString(text);
}

std::string JsonList(const std::vector<std::string>& items) {
    std::vector<std::string> quoted;
    for (const std::string& item : items) {
        quoted.push_back(JsonString(item));
    }
    return "[" + Joined(quoted, ",") + "]";
}

std::string JsonLine(const ListedFormat& listed) {
    const decoding::FormatRow& row = listed.row;
    return "{\"nom\":" + JsonString(row.nom) + ",\"longueur\":" + std::to_string(row.longueur) +
           ",\"code_site\":" + JsonOptional(row.code_site) +
           ",\"numero_carte\":" + JsonOptional(row.numero_carte) +
           ",\"controles\":" + JsonList(row.controles) +
           ",\"description\":" + JsonString(row.description) +
           ",\"aliases\":" + JsonList(row.aliases) + ",\"niveau\":" + JsonOptional(row.niveau) +
           ",\"oem\":" + JsonOptional(row.oem) + ",\"fixes\":" + JsonList(row.fixes) +
           ",\"exiges\":" + JsonList(row.exiges) +
           ",\"frequence\":" + JsonString(row.frequence.empty() ? "rare" : row.frequence) +
           ",\"source\":" + JsonOptional(row.source) +
           ",\"non_confirme\":" + (row.non_confirme ? "true" : "false") +
           ",\"origine\":" + JsonString(listed.origin) + "}\n";
}

} // namespace

void WriteFormatList(const decoding::FormatCatalogue& catalogue, OutputFormat format,
                     OutputBuffer& out) {
    if (format == OutputFormat::Tsv) {
        out.Put(TsvHeader);
    }
    bool first = true;
    for (const decoding::FormatDefinition& definition : catalogue.Formats()) {
        const ListedFormat listed = Listed(definition);
        switch (format) {
        case OutputFormat::Text:
            out.Put(first ? TextBlock(listed) : "\n" + TextBlock(listed));
            break;
        case OutputFormat::Tsv:
            out.Put(TsvLine(listed));
            break;
        case OutputFormat::Json:
            out.Put(JsonLine(listed));
            break;
        }
        first = false;
    }
}

} // namespace twdecode
