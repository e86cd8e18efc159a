#include "output/TsvWriter.h"

#include "output/Escaping.h"
#include "output/FormatWords.h"
#include "output/PrintedWords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace twdecode {

namespace {

// A column of a read's line. The cells from the line number to the format's
// wrong bits go into one reservation a line, so each says the most
// characters its value can take; the texts (widest 0: the source, the read,
// what the read says about itself) are escaped and written apart.
struct Column {
    std::string_view name;
    std::size_t widest = 0;
};

constexpr std::size_t LargestNumberDigits = 20;         // 18446744073709551615
constexpr std::size_t LongestFormatName = 32;           // cut there, far beyond any real name
constexpr std::size_t LongestPositionList = 64 * 3 - 1; // "1,2,…,64"

constexpr std::array WiegandColumns = {
    Column{"source"},
    Column{"ligne", LargestNumberDigits},
    Column{"entree"},
    Column{"longueur", 2},
    Column{"bits", 64},
    Column{"hex", 16},
    Column{"octets", 27}, // 255.255.255.255.255.255.255
    Column{"partage", 5}, // 31/31
    Column{"code_systeme", LargestNumberDigits},
    Column{"numero_carte", LargestNumberDigits},
    Column{"parite", 10},   // incorrecte
    Column{"bits_faux", 8}, // three bits of two digits
    Column{"format", LongestFormatName},
    Column{"format_statut", 8}, // probable
    Column{"format_rang", LargestNumberDigits},
    Column{"format_groupe", 13}, // sans_controle
    Column{"format_code_site", LargestNumberDigits},
    Column{"format_numero_carte", LargestNumberDigits},
    Column{"format_niveau", LargestNumberDigits},
    Column{"format_oem", LargestNumberDigits},
    Column{"format_bits_faux", LongestPositionList},
    Column{"bits_apres_trame"},
    Column{"contexte"},
    Column{"calculee_pour"},
    Column{"format_indiscernable_de"},
    // Keypads: a key frame's key and check, what a 26-bit frame says as a
    // PIN, and on a line of its own a PIN gathered from key frames.
    Column{"touche"},
    Column{"touche_controle"},
    Column{"touche_bits_faux"},
    Column{"pin_binaire"},
    Column{"pin_bcd"},
    Column{"code_pin"},
    Column{"code_pin_fin"},
};

// The room the reserved cells of a line take, each with its tab.
constexpr std::size_t ReservedCellsWidth() {
    std::size_t width = 0;
    for (const Column& column : WiegandColumns) {
        width += column.widest > 0 ? column.widest + 1 : 0;
    }
    return width;
}

std::string HeaderOf(std::span<const Column> columns) {
    std::string header;
    for (const Column& column : columns) {
        header.append(header.empty() ? "" : "\t").append(column.name);
    }
    return header;
}

// An origin's texts go into the line's reservation when they are no longer
// than this, far beyond a file name or a read.
constexpr std::size_t LongestInlineText = 1024;

} // namespace

TsvWriter::TsvWriter(OutputBuffer& out, Job job, bool allFormats, bool printed)
    : out_(out), allFormats_(allFormats), printed_(printed) {
    out_.Put(Header(job));
    if (printed_) {
        out_.Put(PrintedHeader());
    }
    out_.Put('\n');
}

// After every other column, so that the scripts reading them by position
// read them still.
std::string_view TsvWriter::PrintedHeader() {
    return "\timprime\timprime_statut\timprime_formats\timprime_bits_donnees\timprime_defaut"
           "\timprime_defaut_bits\timprime_bits_numero\timprime_formats_incorrects";
}

std::string_view TsvWriter::Header(Job job) {
    switch (job) {
    case Job::Magnetic:
        return "source\tligne\tentree\toctets\tpiste\tcaracteres";
    case Job::Encode:
        // The columns of the first encoder stay first, for the scripts that
        // read them by position; the fields of the newer formats follow. The
        // code site is the first field, in code_systeme.
        return "format\tcode_systeme\tnumero_carte\tlongueur\tbits\thex\toctets\tniveau\toem\t"
               "touche\tpin\tpin_codage";
    case Job::Wiegand:
    case Job::ListFormats:
    case Job::Deduce:
    case Job::Osdp:
        break;
    }
    static const std::string wiegand = HeaderOf(WiegandColumns);
    return wiegand;
}

void TsvWriter::Field(std::string_view text) {
    PutTsvEscaped(out_, text);
}

void TsvWriter::Origin(const ReadOrigin& origin) {
    // Reads come in long runs from one source: its name is checked once.
    if (origin.source.data() == plainSource_.data() &&
        origin.source.size() == plainSource_.size()) {
        out_.Put(origin.source);
    } else {
        Field(origin.source);
        if (IsPlainTsv(origin.source)) {
            plainSource_ = origin.source;
        }
    }
    out_.Put('\t');
    out_.PutUnsigned(origin.line);
    out_.Put('\t');
    // An accepted read is ASCII; only seven bytes may hold a tab.
    if (IsPlainTsv(origin.input)) {
        out_.Put(origin.input);
    } else {
        Field(origin.input);
    }
    out_.Put('\t');
}

// What the read itself says, after the columns of the frame: bits after the
// frame that were ignored, the rest of its line, and the format a computed
// frame was built for.
void TsvWriter::ReadNotes(const ReadOrigin& origin, const WiegandReport& report) {
    if (!report.bitsAfterFrame && !origin.HasContext() && !report.builtFor) {
        out_.Put("\t\t\t");
        return;
    }
    out_.Put('\t');
    if (report.bitsAfterFrame) {
        out_.Put("ignores");
    }
    out_.Put('\t');
    Field(origin.contextBefore);
    if (!origin.contextBefore.empty() && !origin.contextAfter.empty()) {
        out_.Put(ContextGap);
    }
    Field(origin.contextAfter);
    out_.Put('\t');
    if (report.builtFor) {
        out_.Put(report.catalogue->Format(*report.builtFor).name);
    }
}

// The columns of one format's reading; all empty for none. `rank` counts
// from 1; the first is marked probable or possible when its group allows.
char* TsvWriter::FormatColumns(char* out, const WiegandReport& report,
                               const decoding::FormatReading* reading, std::size_t rank) {
    using namespace pieces;
    if (reading == nullptr) {
        return Text(out, "\t\t\t\t\t\t\t\t");
    }
    const decoding::FormatDefinition& format = report.FormatOf(*reading);
    out = Char(Text(out, std::string_view(format.name).substr(0, LongestFormatName)), '\t');
    if (rank == 1 && reading->verdict != decoding::Verdict::ChecksFail) {
        out =
            Text(out, reading->verdict == decoding::Verdict::ChecksPass ? "probable" : "possible");
    }
    out = Char(Unsigned(Char(out, '\t'), rank), '\t');
    out = Char(Text(out, GroupName(reading->verdict)), '\t');
    for (const decoding::FieldKind kind : decoding::AllFieldKinds) {
        if (const auto& value = reading->Field(kind)) {
            out = Unsigned(out, *value);
        }
        out = Char(out, '\t');
    }
    return Positions(out, WrongPositions(format, *reading, report.frame), report.frame.length);
}

// The usual origin, a known source and a plain read of a usual length, goes
// into the line's one reservation with everything after it; any other is
// written, escaped as needed, before it. Returns where the frame columns go.
char* TsvWriter::PlainOriginInto(const ReadOrigin& origin) {
    using namespace pieces;
    const bool knownSource =
        origin.source.data() == plainSource_.data() && origin.source.size() == plainSource_.size();
    if (!knownSource || origin.source.size() > LongestInlineText ||
        origin.input.size() > LongestInlineText || !IsPlainTsv(origin.input)) {
        Origin(origin);
        // Everything after the origin has a known largest size: one reservation.
        return out_.Reserve(ReservedCellsWidth());
    }
    // The source and the read with their tabs, then the reserved cells.
    char* out = out_.Reserve(origin.source.size() + origin.input.size() + 2 + ReservedCellsWidth());
    out = Char(Text(out, origin.source), '\t');
    out = Char(Unsigned(out, origin.line), '\t');
    return Char(Text(out, origin.input), '\t');
}

// One line of a read, with one of its formats' readings or none.
void TsvWriter::Line(const ReadOrigin& origin, const WiegandReport& report,
                     const decoding::FormatReading* reading, std::size_t rank) {
    using namespace pieces;
    char* out = PlainOriginInto(origin);
    out = Char(Unsigned(out, static_cast<std::uint64_t>(report.frame.length)), '\t');
    out = Char(Bits(out, report.frame), '\t');
    out = Char(Hex(out, report.frame), '\t');
    // A frame of more than 48 bits has no seven bytes: the cell stays empty.
    out = Char(report.HasSevenBytes() ? SevenBytes(out, report.bytes) : out, '\t');
    out = Unsigned(out, static_cast<std::uint64_t>(report.split.NBSC));
    out = Char(Unsigned(Char(out, '/'), static_cast<std::uint64_t>(report.split.NBID)), '\t');
    out = Char(Unsigned(out, report.fields.systemCode), '\t');
    out = Char(Unsigned(out, report.fields.cardNumber), '\t');
    if (report.parityApplies) {
        out = Text(out, report.parityComputed     ? "calculee"
                        : report.parity.Correct() ? "correcte"
                                                  : "incorrecte");
    }
    out = Char(WrongBits(Char(out, '\t'), report.parity), '\t');
    out_.Commit(FormatColumns(out, report, reading, rank));
    ReadNotes(origin, report);
    out_.Put('\t');
    // The formats the frame cannot tell from the probable one, on its line.
    if (reading != nullptr && reading == report.readings.Probable()) {
        PutTwinsOfProbable(out_, *report.catalogue, report.readings, ",", ",");
    }
    KeypadCells(report);
    if (report.printed) {
        PrintedColumns(report);
    }
    out_.Put('\n');
}

// The key of a 4- or 8-bit frame and the PIN a 26-bit frame may be, to the
// line's end; a gathered PIN has lines of its own.
void TsvWriter::KeypadCells(const WiegandReport& report) {
    if (!report.key && !report.pin.Any()) {
        out_.Put("\t\t\t\t\t\t\t");
        return;
    }
    out_.Put('\t');
    if (report.key) {
        const decoding::KeyReading& key = *report.key;
        if (const std::optional<char> pressed = key.Key()) {
            out_.Put(*pressed);
        }
        out_.Put('\t');
        out_.Put(KeyCheckName(key));
        out_.Put('\t');
        PutWrongComplement(out_, key);
    } else {
        out_.Put("\t\t");
    }
    out_.Put('\t');
    if (report.pin.BinaryIsReaderError()) {
        out_.Put("erreur_lecteur");
    } else if (report.pin.binary) {
        out_.PutUnsigned(*report.pin.binary);
    }
    out_.Put('\t');
    out_.Put(report.pin.Bcd());
    out_.Put("\t\t");
}

void TsvWriter::Pin(const GatheredPin& pin) {
    Field(pin.source);
    out_.Put('\t');
    out_.PutUnsigned(pin.lastLine);
    // Every cell of a read stays empty up to the gathered PIN's two.
    for (std::size_t column = 2; column + 2 < WiegandColumns.size(); ++column) {
        out_.Put('\t');
    }
    out_.Put('\t');
    out_.Put(pin.keys);
    out_.Put('\t');
    out_.Put(PinEndName(pin.end));
    // The printed number's eight cells stay empty on a gathered PIN's line.
    if (printed_) {
        out_.Put("\t\t\t\t\t\t\t\t");
    }
    out_.Put('\n');
}

// The printed number as typed and what the read says of it: the formats
// that give it as read, or the first fault that explains it with its
// format, and the count of data bits when the long number is what gives
// it; failing both, where the card number's bits lie, runs as "13-25", and
// the formats that give it with a failing check.
void TsvWriter::PrintedColumns(const WiegandReport& report) {
    const PrintedReport& printed = *report.printed;
    const decoding::PrintedMatch& match = printed.match;
    out_.Put('\t');
    Field(printed.text);
    out_.Put('\t');
    out_.Put(PrintedStatus(match));
    // Readings as read all go on the line; of the faults, the first.
    const std::span<const decoding::PrintedReading> shown =
        std::span(match.readings)
            .first(match.AsRead() ? match.readings.size()
                                  : std::min<std::size_t>(1, match.readings.size()));
    out_.Put('\t');
    bool firstName = true;
    for (const decoding::PrintedReading& reading : shown) {
        if (reading.format) {
            out_.Put(firstName ? "" : ",");
            out_.Put(report.catalogue->Format(*reading.format).name);
            firstName = false;
        }
    }
    out_.Put('\t');
    for (const decoding::PrintedReading& reading : shown) {
        if (!reading.format) {
            out_.PutUnsigned(static_cast<std::uint64_t>(reading.DataBits()));
        }
    }
    out_.Put('\t');
    if (!shown.empty() && shown.front().fault) {
        out_.Put(decoding::FaultKey(shown.front().fault->fault));
        out_.Put('\t');
        if (shown.front().fault->bits > 0) {
            out_.PutUnsigned(static_cast<std::uint64_t>(shown.front().fault->bits));
        }
    } else {
        out_.Put('\t');
    }
    out_.Put('\t');
    const char* separator = "";
    for (const decoding::PositionSpan& span : match.numberBits) {
        out_.Put(separator);
        out_.PutUnsigned(static_cast<std::uint64_t>(span.first));
        out_.Put('-');
        out_.PutUnsigned(static_cast<std::uint64_t>(span.last));
        separator = ",";
    }
    out_.Put('\t');
    separator = "";
    for (const std::size_t format : match.failingFormats) {
        out_.Put(separator);
        out_.Put(report.catalogue->Format(format).name);
        separator = ",";
    }
}

void TsvWriter::Wiegand(const ReadOrigin& origin, const WiegandReport& report) {
    const decoding::RankedReadings& ranked = report.readings.ranked;
    if (!allFormats_ || ranked.empty()) {
        Line(origin, report, report.Featured(), 1);
        return;
    }
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        Line(origin, report, &ranked[i], i + 1);
    }
}

void TsvWriter::Magnetic(const ReadOrigin& origin, const MagneticReport& report) {
    Origin(origin);
    out_.PutSevenBytes(report.bytes);
    out_.Put('\t');
    out_.Put(report.Content());
    out_.Put('\t');
    out_.Put(report.Characters());
    out_.Put('\n');
}

void TsvWriter::Encoded(const EncodedCard& card) {
    using decoding::FieldKind;
    const auto cell = [&](FieldKind kind) {
        out_.Put('\t');
        if (const auto& value = card.fields[static_cast<std::size_t>(kind)]) {
            out_.PutUnsigned(*value);
        }
    };
    out_.Put(card.format);
    // code_systeme: the first field, whatever its name, as it always was.
    cell(FieldKind::SiteCode);
    cell(FieldKind::CardNumber);
    out_.Put('\t');
    out_.PutUnsigned(static_cast<std::uint64_t>(card.frame.length));
    out_.Put('\t');
    out_.PutBits(card.frame);
    out_.Put('\t');
    out_.PutHex(card.frame);
    out_.Put('\t');
    if (card.frame.length <= decoding::WidestSevenByteFrame) {
        out_.PutSevenBytes(decoding::SevenBytesOf(card.frame));
    }
    cell(FieldKind::IssueLevel);
    cell(FieldKind::OemCode);
    out_.Put('\t');
    if (card.key) {
        out_.Put(*card.key);
    }
    out_.Put('\t');
    out_.Put(card.pin);
    out_.Put('\t');
    out_.Put(card.pinCoding);
    out_.Put('\n');
}

} // namespace twdecode
