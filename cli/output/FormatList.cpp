#include "output/FormatList.h"

#include "decoding/formats/FormatRowWriter.h"
#include "output/Escaping.h"
#include "output/TextLabel.h"

#include <string>
#include <vector>

namespace twdecode {

namespace {

constexpr std::string_view BuiltInOrigin = "intégré";
constexpr std::string_view UnconfirmedMark = "mise en page non confirmée";

// A format as the list shows it: the words of a format file, and its origin.
// A site's file and its name may hold anything: every text is escaped for
// the output it goes to.
struct ListedFormat {
    decoding::FormatRow row;
    std::string origin;

    std::string_view Commonness() const {
        return row.frequence.empty() ? std::string_view("rare") : row.frequence;
    }
};

ListedFormat Listed(const decoding::FormatDefinition& format) {
    return {decoding::RowOf(format), format.BuiltIn() ? std::string(BuiltInOrigin) : format.origin};
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        joined.append(joined.empty() ? "" : separator).append(part);
    }
    return joined;
}

void PutTextLine(OutputBuffer& out, std::string_view label, std::string_view value) {
    PutLabel(out, label);
    PutTextEscaped(out, value);
    out.Put('\n');
}

// A list one item a line, the first after the label, the others under it:
// items hold commas of their own ("1 paire 5,9,13").
void PutTextLines(OutputBuffer& out, std::string_view label,
                  const std::vector<std::string>& items) {
    bool first = true;
    for (const std::string& item : items) {
        PutTextLine(out, first ? label : "", item);
        first = false;
    }
}

void PutTextBlock(OutputBuffer& out, const ListedFormat& listed) {
    const decoding::FormatRow& row = listed.row;
    PutTextEscaped(out, row.nom);
    if (!row.description.empty()) {
        out.Put("  ");
        PutTextEscaped(out, row.description);
    }
    if (row.non_confirme) {
        out.Put(" (");
        out.Put(UnconfirmedMark);
        out.Put(")");
    }
    out.Put('\n');
    const auto optional = [&](std::string_view label, const std::string& value) {
        if (!value.empty()) {
            PutTextLine(out, label, value);
        }
    };
    optional("Alias", Joined(row.aliases, ", "));
    PutTextLine(out, "Longueur", std::to_string(row.longueur) + " bits");
    optional("Code site", row.code_site);
    optional("Numéro de carte", row.numero_carte);
    optional("Niveau d'émission", row.niveau);
    optional("Code OEM", row.oem);
    if (row.controles.empty()) {
        PutTextLine(out, "Contrôles", "aucun");
    } else {
        PutTextLines(out, "Contrôles", row.controles);
    }
    PutTextLines(out, "Bits écrits", row.fixes);
    PutTextLines(out, "Bits exigés", row.exiges);
    PutTextLine(out, "Fréquence", listed.Commonness());
    optional("Source", row.source);
    PutTextLine(out, "Origine", listed.origin);
}

// The columns of the first list stay first, for the scripts that read them
// by position; the newer keys follow.
constexpr std::string_view TsvHeader = "nom\tlongueur\tcode_site\tnumero_carte\tcontroles\t"
                                       "description\taliases\tniveau\toem\tfixes\texiges\t"
                                       "frequence\tsource\tnon_confirme\torigine\n";

void PutTsvLine(OutputBuffer& out, const ListedFormat& listed) {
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
        std::string(listed.Commonness()),
        row.source,
        row.non_confirme ? "oui" : "non",
        listed.origin,
    };
    bool first = true;
    for (const std::string& cell : cells) {
        if (!first) {
            out.Put('\t');
        }
        first = false;
        PutTsvEscaped(out, cell);
    }
    out.Put('\n');
}

// One object a line, its keys those of a format file.
class JsonLine {
public:
    explicit JsonLine(OutputBuffer& out) : out_(out) { out_.Put('{'); }
    void End() { out_.Put("}\n"); }

    void String(std::string_view key, std::string_view text) {
        Key(key);
        JsonString(text);
    }
    // An empty text is an absent key of the file: null.
    void Optional(std::string_view key, std::string_view text) {
        if (text.empty()) {
            Literal(key, "null");
        } else {
            String(key, text);
        }
    }
    void List(std::string_view key, const std::vector<std::string>& items) {
        Key(key);
        out_.Put('[');
        for (std::size_t i = 0; i < items.size(); ++i) {
            out_.Put(i > 0 ? "," : "");
            JsonString(items[i]);
        }
        out_.Put(']');
    }
    void Literal(std::string_view key, std::string_view value) {
        Key(key);
        out_.Put(value);
    }

private:
    void Key(std::string_view key) {
        out_.Put(first_ ? "\"" : ",\"");
        first_ = false;
        out_.Put(key);
        out_.Put("\":");
    }
    void JsonString(std::string_view text) {
        out_.Put('"');
        PutJsonEscaped(out_, text);
        out_.Put('"');
    }

    OutputBuffer& out_;
    bool first_ = true;
};

void PutJsonLine(OutputBuffer& out, const ListedFormat& listed) {
    const decoding::FormatRow& row = listed.row;
    JsonLine line(out);
    line.String("nom", row.nom);
    line.Literal("longueur", std::to_string(row.longueur));
    line.Optional("code_site", row.code_site);
    line.Optional("numero_carte", row.numero_carte);
    line.List("controles", row.controles);
    line.String("description", row.description);
    line.List("aliases", row.aliases);
    line.Optional("niveau", row.niveau);
    line.Optional("oem", row.oem);
    line.List("fixes", row.fixes);
    line.List("exiges", row.exiges);
    line.String("frequence", listed.Commonness());
    line.Optional("source", row.source);
    line.Literal("non_confirme", row.non_confirme ? "true" : "false");
    line.String("origine", listed.origin);
    line.End();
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
        case OutputFormat::Toml:
            if (!first) {
                out.Put('\n');
            }
            PutTextBlock(out, listed);
            break;
        case OutputFormat::Tsv:
            PutTsvLine(out, listed);
            break;
        case OutputFormat::Json:
            PutJsonLine(out, listed);
            break;
        }
        first = false;
    }
}

} // namespace twdecode
