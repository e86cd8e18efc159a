#include "TsvWriter.h"

#include <algorithm>

namespace twdecode {

namespace {

// Bounds of one line after its origin: the numbers and texts of a frame of at
// most 48 bits, and per format its name (cut to this length, far beyond any
// real one), two values, a verdict and the wrong bits.
constexpr std::size_t LongestFormatName = 32;
constexpr std::size_t LongestWiegandTail =
    3 + 64 + 16 + 28 + 3 + 3 + 2 * 21 + 11 + 10 +
    MostFormatsPerLength * (LongestFormatName + 2 * 21 + 11 + 10 + 5) + 8;

// Nothing to escape: no control character, no backslash, ASCII only.
bool IsPlain(std::string_view text) {
    bool plain = true;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        plain &= byte >= 0x20 && byte < 0x80 && c != '\\';
    }
    return plain;
}

} // namespace

TsvWriter::TsvWriter(OutputBuffer& out, Job job) : out_(out) {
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
           "numero_carte\tparite\tbits_faux\tformat\tformat_code_systeme\tformat_numero_carte\t"
           "format_parite\tformat_bits_faux\tbits_apres_trame\tcontexte";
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

void TsvWriter::Wiegand(const ReadOrigin& origin, const WiegandReport& report) {
    using namespace pieces;
    Origin(origin);
    // Everything after the origin has a known largest size: one reservation.
    char* out = out_.Reserve(LongestWiegandTail);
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
    out = WrongBits(Char(out, '\t'), report.parity);

    const auto eachFormat = [&](auto&& put) {
        out = Char(out, '\t');
        for (std::size_t i = 0; i < report.formatCount; ++i) {
            if (i > 0) {
                out = Char(out, ';');
            }
            out = put(out, report.formats[i]);
        }
    };
    eachFormat([](char* at, const FormatReading& reading) {
        return Text(at, reading.format->name.substr(0, LongestFormatName));
    });
    eachFormat([](char* at, const FormatReading& reading) {
        return reading.format->facility.Present() ? Unsigned(at, reading.facility) : at;
    });
    eachFormat(
        [](char* at, const FormatReading& reading) { return Unsigned(at, reading.cardNumber); });
    eachFormat([](char* at, const FormatReading& reading) {
        return Text(at, reading.parity.Correct() ? "correcte" : "incorrecte");
    });
    eachFormat(
        [](char* at, const FormatReading& reading) { return WrongBits(at, reading.parity); });
    out_.Commit(out);
    ReadNotes(origin, report);
    out_.Put('\n');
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
