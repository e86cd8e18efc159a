#include "output/TsvWriter.h"

#include "output/FormatWords.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace twdecode {

namespace {

// Bounds of one line after its origin: the numbers and texts of a frame of at
// most 64 bits, then one format: its name (cut to this length, far beyond any
// real one), its standing, rank and group, four values and its wrong bits.
constexpr std::size_t LongestFormatName = 32;
constexpr std::size_t LongestFrameColumns = 3 + 64 + 16 + 28 + 3 + 3 + 2 * 21 + 11 + 10;
constexpr std::size_t LongestFormatColumns = LongestFormatName + 9 + 21 + 14 + 4 * 21 + 64 * 3 + 8;
constexpr std::size_t LongestWiegandTail = LongestFrameColumns + LongestFormatColumns;
// Bounds of the origin's texts that share the line's reservation, far beyond
// a file name or a read, and the digits of a line number.
constexpr std::size_t LongestInlineText = 1024;
constexpr std::size_t LongestLineNumber = 20;

// Whether one of eight bytes is a control character, a backslash or not
// ASCII. Every read's text is checked on every line, so eight characters are
// tested at once: (x - n * Ones) & ~x & HighBits is non-zero exactly when some
// byte of x is below n, for bytes below 0x80; the others show their high bit.
bool HoldsUnplainByte(std::uint64_t word) {
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t HighBits = 0x8080808080808080;
    const std::uint64_t control = (word - 0x20 * Ones) & ~word;
    const std::uint64_t sansBackslash = word ^ ('\\' * Ones);
    const std::uint64_t backslash = (sansBackslash - Ones) & ~sansBackslash;
    return ((word | control | backslash) & HighBits) != 0;
}

// Nothing to escape: no control character, no backslash, ASCII only.
bool IsPlain(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        if (HoldsUnplainByte(word)) {
            return false;
        }
    }
    bool plain = true;
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        plain &= byte >= 0x20 && byte < 0x80 && text[i] != '\\';
    }
    return plain;
}

} // namespace

TsvWriter::TsvWriter(OutputBuffer& out, Job job, bool allFormats)
    : out_(out), allFormats_(allFormats) {
    out_.Put(Header(job));
    out_.Put('\n');
}

std::string_view TsvWriter::Header(Job job) {
    switch (job) {
    case Job::Magnetic:
        return "source\tligne\tentree\toctets\tpiste\tcaracteres";
    case Job::Encode:
        // The columns of the first encoder stay first, for the scripts that
        // read them by position; the fields of the newer formats follow.
        return "format\tcode_systeme\tnumero_carte\tlongueur\tbits\thex\toctets\tcode_site\t"
               "niveau\toem";
    case Job::Wiegand:
    case Job::ListFormats:
        break;
    }
    return "source\tligne\tentree\tlongueur\tbits\thex\toctets\tpartage\tcode_systeme\t"
           "numero_carte\tparite\tbits_faux\tformat\tformat_statut\tformat_rang\tformat_groupe\t"
           "format_code_site\tformat_numero_carte\tformat_niveau\tformat_oem\tformat_bits_faux\t"
           "bits_apres_trame\tcontexte\tformat_indiscernable_de";
}

// A file name, a read or a log line may hold anything; tabs and line breaks
// must not split a row, and every row stays valid UTF-8.
void TsvWriter::Field(std::string_view text) {
    PutEscaped(
        out_, text,
        [](unsigned char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\\'; },
        [](OutputBuffer& out, unsigned char c) {
            switch (c) {
            case '\t':
                out.Put("\\t");
                break;
            case '\n':
                out.Put("\\n");
                break;
            case '\r':
                out.Put("\\r");
                break;
            case '\\':
                out.Put("\\\\");
                break;
            default:
                PutByteEscape(out, c);
            }
        });
}

void TsvWriter::Origin(const ReadOrigin& origin) {
    // Reads come in long runs from one source: its name is checked once.
    if (origin.source.data() == plainSource_.data() &&
        origin.source.size() == plainSource_.size()) {
        out_.Put(origin.source);
    } else {
        Field(origin.source);
        if (IsPlain(origin.source)) {
            plainSource_ = origin.source;
        }
    }
    out_.Put('\t');
    out_.PutUnsigned(origin.line);
    out_.Put('\t');
    // An accepted read is ASCII; only seven bytes may hold a tab.
    if (IsPlain(origin.input)) {
        out_.Put(origin.input);
    } else {
        Field(origin.input);
    }
    out_.Put('\t');
}

// What the read itself says, after the columns of the frame: bits after the
// frame that were ignored, and the rest of its line.
void TsvWriter::ReadNotes(const ReadOrigin& origin, const WiegandReport& report) {
    if (!report.bitsAfterFrame && !origin.HasContext()) {
        out_.Put("\t\t");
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
    return Positions(out, WrongPositions(*reading), report.frame.length);
}

// The usual origin, a known source and a plain read of a usual length, goes
// into the line's one reservation with everything after it; any other is
// written, escaped as needed, before it. Returns where the frame columns go.
char* TsvWriter::PlainOriginInto(const ReadOrigin& origin) {
    using namespace pieces;
    const bool knownSource =
        origin.source.data() == plainSource_.data() && origin.source.size() == plainSource_.size();
    if (!knownSource || origin.source.size() > LongestInlineText ||
        origin.input.size() > LongestInlineText || !IsPlain(origin.input)) {
        Origin(origin);
        // Everything after the origin has a known largest size: one reservation.
        return out_.Reserve(LongestWiegandTail);
    }
    char* out = out_.Reserve(origin.source.size() + origin.input.size() + LongestLineNumber + 3 +
                             LongestWiegandTail);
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
    out_.Put('\n');
}

void TsvWriter::Wiegand(const ReadOrigin& origin, const WiegandReport& report) {
    const decoding::RankedReadings& ranked = report.readings.ranked;
    if (!allFormats_ || ranked.empty()) {
        Line(origin, report, report.Likeliest(), 1);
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
    if (card.frame.length <= decoding::LargestFrameLength) {
        out_.PutSevenBytes(decoding::SevenBytesOf(card.frame));
    }
    if (card.standardParity) {
        out_.Put('\t'); // the generic split has no code site
    } else {
        cell(FieldKind::SiteCode);
    }
    cell(FieldKind::IssueLevel);
    cell(FieldKind::OemCode);
    out_.Put('\n');
}

} // namespace twdecode
