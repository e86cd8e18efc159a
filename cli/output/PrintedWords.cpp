#include "output/PrintedWords.h"

#include "decoding/frames/Wording.h"
#include "output/ChipWords.h"
#include "output/Escaping.h"
#include "text/BitRanges.h"

#include <algorithm>
#include <bit>

namespace twdecode {

namespace {

bool AsReadByFormat(const decoding::PrintedReading& reading) {
    return !reading.fault && reading.format;
}

// "format H10301", "formats H10304 et H10302", followed by " ou les 24 bits
// de données en décimal" when those give the number too.
std::string AsReadWords(const decoding::FormatCatalogue& catalogue,
                        const decoding::PrintedMatch& match) {
    std::vector<std::string_view> names;
    std::string dataBits;
    for (const decoding::PrintedReading& reading : match.readings) {
        if (AsReadByFormat(reading)) {
            names.push_back(catalogue.Format(*reading.format).name);
        } else if (!reading.fault) {
            dataBits = PrintedReadingWords(catalogue, reading);
        }
    }
    std::string words;
    if (!names.empty()) {
        words = (names.size() == 1 ? "format " : "formats ") + decoding::JoinedList(names);
    }
    if (!dataBits.empty()) {
        words += (words.empty() ? "" : " ou ") + dataBits;
    }
    return words;
}

// The number in binary from its highest 1, as a frame's bits are written.
std::string BitsOfNumber(std::uint64_t number) {
    const auto width = std::max(1, static_cast<int>(std::bit_width(number)));
    return decoding::BitsOf({width, number});
}

void PutNothingGivesIt(OutputBuffer& out, const decoding::FormatCatalogue& catalogue,
                       const PrintedReport& printed) {
    const std::uint64_t cardNumber = printed.number.cardNumber;
    out.Put("  Aucun format ne donne le numéro imprimé ");
    PutTextEscaped(out, printed.text);
    out.Put(", même avec un défaut de câblage\n");
    if (const auto& failing = printed.match.failingFormats; !failing.empty()) {
        std::vector<std::string_view> names;
        for (const std::size_t format : failing) {
            names.push_back(catalogue.Format(format).name);
        }
        out.Put("  " + decoding::JoinedList(names) +
                (names.size() == 1 ? " le donne, mais ses contrôles sont incorrects\n"
                                   : " le donnent, mais leurs contrôles sont incorrects\n"));
    }
    const std::string number =
        "numéro " + std::to_string(cardNumber) + " (" + BitsOfNumber(cardNumber) + ")";
    if (printed.match.numberBits.empty()) {
        out.Put("  Les bits du " + number + " ne sont nulle part dans la trame\n");
    } else {
        out.Put("  Bits du " + number +
                " dans la trame : " + BitRangesText(printed.match.numberBits) + "\n");
    }
}

void PutMatchLines(OutputBuffer& out, const decoding::FormatCatalogue& catalogue,
                   const PrintedReport& printed) {
    const decoding::PrintedMatch& match = printed.match;
    if (!match.Explained()) {
        PutNothingGivesIt(out, catalogue, printed);
        return;
    }
    if (match.AsRead()) {
        out.Put("  Numéro imprimé ");
        PutTextEscaped(out, printed.text);
        out.Put(" : " + AsReadWords(catalogue, match) + "\n");
        return;
    }
    if (!match.identifiers.empty() && printed.others != nullptr) {
        for (const decoding::IdentifierReading& reading : match.identifiers) {
            out.Put("  Le numéro imprimé est " +
                    IdentifierReadingWords(catalogue, *printed.others, reading) + "\n");
        }
        return;
    }
    for (const decoding::PrintedReading& reading : match.readings) {
        out.Put("  Le numéro imprimé correspond " + decoding::FaultCondition(*reading.fault) +
                " : " + PrintedReadingWords(catalogue, reading) + "\n");
    }
}

} // namespace

std::string PrintedReadingWords(const decoding::FormatCatalogue& catalogue,
                                const decoding::PrintedReading& reading) {
    if (!reading.format) {
        return "les " + decoding::BitCount(reading.DataBits()) + " de données en décimal";
    }
    std::string words = catalogue.Format(*reading.format).name;
    if (reading.siteCode) {
        words += ", code site " + std::to_string(*reading.siteCode);
    }
    return words + ", numéro " + std::to_string(reading.cardNumber);
}

std::string_view PrintedStatus(const decoding::PrintedMatch& match) {
    if (!match.Explained()) {
        return "aucun";
    }
    if (!match.identifiers.empty()) {
        return "identifiant";
    }
    if (!match.AsRead()) {
        return "defaut";
    }
    return match.readings.front().format ? "format" : "donnees";
}

void PutPrintedLines(OutputBuffer& out, const decoding::FormatCatalogue& catalogue,
                     const PrintedReport& printed) {
    PutMatchLines(out, catalogue, printed);
    // A UID or an EM4100 ID typed as such: how it is printed and what each
    // kind of reader sends, to compare with the panel.
    if (printed.others != nullptr && printed.others->chip && !printed.others->chipFromDecimal) {
        PutChipLines(out, catalogue.Standard(), *printed.others->chip);
    }
}

} // namespace twdecode
