/*
 * Prints the table of known card formats as text, TSV or JSON. WriteFormatList walks the table in
 * its order and puts one finished string per format into the buffer, built by TextBlock, TsvLine
 * or JsonLine. All three take field ranges from Positions and parity rules from Checks, so a
 * change to either shows in every output.
 */
#include "FormatList.h"

#include "decoding/CardFormat.h"

#include <string>
#include <vector>

namespace twdecode {

namespace {

// Positions as the format files write them: "2-9", or "" for an absent field.
std::string Positions(decoding::BitField field) {
    if (!field.Present()) {
        return {};
    }
    return std::to_string(field.first) + "-" + std::to_string(field.last);
}

// "1 paire 2-13", "2 paire 3-34 sauf modulo 3 = 2".
std::string Check(const decoding::ParityRule& rule) {
    std::string check = std::to_string(rule.bit) +
                        (rule.parity == decoding::Parity::Even ? " paire " : " impaire ") +
                        std::to_string(rule.from) + "-" + std::to_string(rule.to);
    // A modulus of 0 marks a rule without exceptions, and skipped is then not looked at.
    if (rule.modulus != 0) {
        check +=
            " sauf modulo " + std::to_string(rule.modulus) + " = " + std::to_string(rule.skipped);
    }
    return check;
}

std::vector<std::string> Checks(const decoding::CardFormat& format) {
    std::vector<std::string> checks;
    for (const decoding::ParityRule& rule : format.Rules()) {
        checks.push_back(Check(rule));
    }
    return checks;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        // The separator goes in front of a part once something has been joined, so none trails:
        // two parts give "a, b", one gives "a", none gives an empty string.
        joined += (joined.empty() ? "" : std::string(separator)) + part;
    }
    return joined;
}

// The table's texts are plain, but a quote or a backslash must not break a line.
std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Labels are padded to 23 columns, counting an accented letter as one. The facility line is left
// out for a format without that field.
std::string TextBlock(const decoding::CardFormat& format) {
    std::string block = std::string(format.name) + "  " + std::string(format.description) + "\n" +
                        "  Longueur             " + std::to_string(format.length) + " bits\n";
    if (format.facility.Present()) {
        block += "  Code site            " + Positions(format.facility) + "\n";
    }
    block += "  Numéro de carte      " + Positions(format.cardNumber) + "\n" +
             "  Contrôles            " + Joined(Checks(format), ", ") + "\n";
    return block;
}

// An absent facility leaves its column empty but keeps the tab, so later columns do not shift. The
// order must match the header in WriteFormatList, and the texts must hold no tab or line feed, as
// nothing is escaped here.
std::string TsvLine(const decoding::CardFormat& format) {
    return std::string(format.name) + "\t" + std::to_string(format.length) + "\t" +
           Positions(format.facility) + "\t" + Positions(format.cardNumber) + "\t" +
           Joined(Checks(format), ", ") + "\t" + std::string(format.description) + "\n";
}

// Each check is quoted before joining, since the brackets and commas around them are JSON. An
// absent facility becomes null, not an empty string.
std::string JsonLine(const decoding::CardFormat& format) {
    std::vector<std::string> checks;
    for (const std::string& check : Checks(format)) {
        checks.push_back(JsonString(check));
    }
    const std::string facility =
        format.facility.Present() ? JsonString(Positions(format.facility)) : "null";
    return "{\"nom\":" + JsonString(format.name) +
           ",\"longueur\":" + std::to_string(format.length) + ",\"code_site\":" + facility +
           ",\"numero_carte\":" + JsonString(Positions(format.cardNumber)) + ",\"controles\":[" +
           Joined(checks, ",") + "],\"description\":" + JsonString(format.description) + "}\n";
}

} // namespace

void WriteFormatList(OutputFormat format, OutputBuffer& out) {
    if (format == OutputFormat::Tsv) {
        out.Put("nom\tlongueur\tcode_site\tnumero_carte\tcontroles\tdescription\n");
    }
    for (const decoding::CardFormat& card : decoding::KnownFormats()) {
        switch (format) {
        case OutputFormat::Text:
            out.Put(TextBlock(card));
            break;
        case OutputFormat::Tsv:
            out.Put(TsvLine(card));
            break;
        case OutputFormat::Json:
            out.Put(JsonLine(card));
            break;
        }
    }
}

} // namespace twdecode
