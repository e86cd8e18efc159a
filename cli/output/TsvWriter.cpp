#include "output/TsvWriter.h"

#include "output/CardFields.h"
#include "output/Escaping.h"
#include "output/FailingCheckWords.h"
#include "output/FormatWords.h"
#include "output/PacketReadFields.h"
#include "output/PrintedWords.h"
#include "output/WiegandFields.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace twdecode {

namespace {

// An origin's texts go into the line's reservation when they are no longer
// than this, far beyond a file name or a read.
constexpr std::size_t LongestInlineText = 1024;

// The printed number as typed and what the read says of it: the formats
// that give it as read, or the first fault that explains it with its
// format, and the count of data bits when the long number is what gives
// it; failing both, where the card number's bits lie, runs as "13-25", and
// the formats that give it with a failing check: eight cells.
void PutPrintedCells(OutputBuffer& out, const WiegandReport& report) {
    const PrintedReport& printed = *report.printed;
    const decoding::PrintedMatch& match = printed.match;
    PutTsvEscaped(out, printed.text);
    out.Put('\t');
    out.Put(PrintedStatus(match));
    // Readings as read all go on the line; of the faults, the first.
    const std::span<const decoding::PrintedReading> shown =
        std::span(match.readings)
            .first(match.AsRead() ? match.readings.size()
                                  : std::min<std::size_t>(1, match.readings.size()));
    out.Put('\t');
    bool firstName = true;
    for (const decoding::PrintedReading& reading : shown) {
        if (reading.format) {
            out.Put(firstName ? "" : ",");
            out.Put(report.catalogue->Format(*reading.format).name);
            firstName = false;
        }
    }
    out.Put('\t');
    for (const decoding::PrintedReading& reading : shown) {
        if (!reading.format) {
            out.PutUnsigned(static_cast<std::uint64_t>(reading.DataBits()));
        }
    }
    out.Put('\t');
    if (!shown.empty() && shown.front().fault) {
        out.Put(decoding::FaultKey(shown.front().fault->fault));
        out.Put('\t');
        if (shown.front().fault->bits > 0) {
            out.PutUnsigned(static_cast<std::uint64_t>(shown.front().fault->bits));
        }
    } else {
        out.Put('\t');
    }
    out.Put('\t');
    const char* separator = "";
    for (const decoding::PositionSpan& span : match.numberBits) {
        out.Put(separator);
        out.PutUnsigned(static_cast<std::uint64_t>(span.first));
        out.Put('-');
        out.PutUnsigned(static_cast<std::uint64_t>(span.last));
        separator = ",";
    }
    out.Put('\t');
    separator = "";
    for (const std::size_t format : match.failingFormats) {
        out.Put(separator);
        out.Put(report.catalogue->Format(format).name);
        separator = ",";
    }
}

} // namespace

// The cells of one line, written into one reservation: each bounded cell
// says the most characters its value takes; a text of any length (a read's
// context, the formats' names, the failing checks) is escaped and written
// apart, and the reservation made again for the cells after it.
class TsvWriter::Cells {
public:
    // `room`: the line's reserved cells, made again after a text written
    // apart (more than the cells after it need, which costs nothing).
    Cells(OutputBuffer& out, std::size_t room, std::size_t inlineRoom)
        : out_(out), at_(out.Reserve(room + inlineRoom)), room_(room) {}

    void Tab() { at_ = pieces::Char(at_, '\t'); }
    void Empty(std::size_t cells) {
        for (std::size_t i = 1; i < cells; ++i) {
            at_ = pieces::Char(at_, '\t');
        }
    }
    void End() {
        out_.Commit(at_);
        out_.Put('\n');
    }
    // The source and the read go into the reservation when the line start
    // made room for them.
    void SetInlineOrigin(bool inlineOrigin) { inlineOrigin_ = inlineOrigin; }

    void OriginText(std::string_view text) {
        if (inlineOrigin_) {
            at_ = pieces::Text(at_, text);
        } else {
            Apart([&] { PutTsvEscaped(out_, text); });
        }
    }
    void Number(std::uint64_t value) { at_ = pieces::Unsigned(at_, value); }
    void NumberOrNull(const std::optional<std::uint64_t>& value) {
        if (value) {
            Number(*value);
        }
    }
    void Word(std::string_view word) { at_ = pieces::Text(at_, word); }
    void YesNo(bool yes) { Word(yes ? "oui" : "non"); }
    void CharOrNull(std::optional<char> c) {
        if (c) {
            at_ = pieces::Char(at_, *c);
        }
    }
    template <typename Write> void Piece(Write write) { at_ = write(at_); }
    template <typename Write> void Numbers(Write write) { at_ = write(at_); }
    void FormatName(std::string_view name) {
        Word(name.substr(0, wiegand_fields::LongestFormatName));
    }
    void Name(std::string_view name) {
        Apart([&] { out_.Put(name); });
    }
    void Context(std::string_view before, std::string_view after) {
        Apart([&] {
            PutTsvEscaped(out_, before);
            if (!before.empty() && !after.empty()) {
                out_.Put(ContextGap);
            }
            PutTsvEscaped(out_, after);
        });
    }
    void Twins(const WiegandReport& report) {
        Apart([&] { PutTwinsOfProbable(out_, *report.catalogue, report.readings, ",", ","); });
    }
    void FailingChecks(const decoding::FormatDefinition& format,
                       const decoding::FormatReading& reading, const decoding::Frame& frame) {
        Apart([&] { PutFailingChecksCell(out_, format, reading, frame); });
    }
    void Printed(const WiegandReport& report) {
        Apart([&] { PutPrintedCells(out_, report); });
    }
    void Texts(const std::vector<std::string>& texts) {
        Apart([&] {
            for (std::size_t i = 0; i < texts.size(); ++i) {
                out_.Put(i == 0 ? "" : " ; ");
                PutTsvEscaped(out_, texts[i]);
            }
        });
    }

private:
    template <typename Write> void Apart(Write write) {
        out_.Commit(at_);
        write();
        at_ = out_.Reserve(room_);
    }

    OutputBuffer& out_;
    char* at_;
    std::size_t room_;
    bool inlineOrigin_ = false;
};

TsvWriter::TsvWriter(OutputBuffer& out, Job job, bool allFormats, bool printed, bool wire)
    : out_(out), allFormats_(allFormats), printed_(printed), wire_(wire && job == Job::Wiegand) {
    out_.Put(Header(job, printed_, wire_));
    out_.Put('\n');
}

TsvWriter::TsvWriter(OutputBuffer& out, AfterOwnCells)
    : out_(out), allFormats_(false), printed_(false), wire_(false) {
}

void TsvWriter::ReadAfterOwnCells(const WiegandRow& row) {
    Line<PacketReadFields>(row, {}, row.origin != nullptr ? row.origin->input : std::string_view());
}

std::string_view TsvWriter::ReadAfterOwnCellsHeader() {
    static const std::string header = PacketReadFields::TsvHeader(false);
    return header;
}

// Each header is built from its list the first time its job asks for it.
std::string_view TsvWriter::Header(Job job, bool printed, bool wire) {
    switch (job) {
    case Job::Magnetic: {
        static const std::string magnetic = MagneticFields::TsvHeader(false);
        return magnetic;
    }
    case Job::Encode: {
        static const std::string encoded = EncodedFields::TsvHeader(false);
        return encoded;
    }
    case Job::Wiegand:
    case Job::ListFormats:
    case Job::Deduce:
    case Job::Osdp:
        break;
    }
    if (wire) {
        static const std::string withWire = WiegandFields::TsvHeader(false, true);
        static const std::string withBoth = WiegandFields::TsvHeader(true, true);
        return printed ? withBoth : withWire;
    }
    if (printed) {
        static const std::string withPrinted = WiegandFields::TsvHeader(true);
        return withPrinted;
    }
    static const std::string wiegand = WiegandFields::TsvHeader(false);
    return wiegand;
}

// One line of a report, its fields walked in column order. The usual
// origin, a known source and a plain read of a usual length, goes into the
// line's one reservation with the cells after it; any other is escaped and
// written apart.
template <typename Fields, typename Item>
void TsvWriter::Line(const Item& line, std::string_view source, std::string_view input) {
    // A copy the cells' writes cannot alias: what each field asks of the
    // row stays in registers.
    const Item row = line;
    const bool knownSource =
        source.data() == plainSource_.data() && source.size() == plainSource_.size();
    if (!knownSource && IsPlainTsv(source)) {
        plainSource_ = source;
    }
    const bool inlineOrigin = source.data() == plainSource_.data() &&
                              source.size() <= LongestInlineText &&
                              input.size() <= LongestInlineText && IsPlainTsv(input);
    const std::size_t room = wire_      ? Fields::RoomFrom(0, printed_, true)
                             : printed_ ? Fields::RoomFrom(0, true)
                                        : Fields::RoomFrom(0, false);
    Cells cells(out_, room, inlineOrigin ? source.size() + input.size() : 0);
    cells.SetInlineOrigin(inlineOrigin);
    Fields::ForEachTsv([&](auto field, auto index) {
        using Field = decltype(field);
        constexpr std::size_t i = decltype(index)::value;
        if constexpr (Field::column.printedOnly) {
            if (!printed_) {
                return;
            }
        }
        if constexpr (Field::column.wireOnly) {
            if (!wire_) {
                return;
            }
        }
        if constexpr (i > 0) {
            cells.Tab();
        }
        if (Field::Present(row)) {
            Field::Write(cells, row);
        } else {
            cells.Empty(Field::column.cells);
        }
    });
    cells.End();
}

// A read with one of its formats' readings or none, or a gathered PIN with
// the read's cells empty.
void TsvWriter::Row(const WiegandRow& row) {
    Line<WiegandFields>(row, row.source,
                        row.origin != nullptr ? row.origin->input : std::string_view());
}

void TsvWriter::Track(const ReadOrigin& origin, const TrackFacts& track) {
    if (wire_) {
        Row(WiegandRow(origin, track));
    }
}

void TsvWriter::Pin(const GatheredPin& pin) {
    Row(WiegandRow(pin));
}

void TsvWriter::Wiegand(const ReadOrigin& origin, const WiegandReport& report) {
    WiegandRow row(origin, report);
    const decoding::RankedReadings& ranked = report.readings.ranked;
    if (!allFormats_ || ranked.empty()) {
        row.SetCandidate(report.Featured(), 1);
        Row(row);
        return;
    }
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        row.SetCandidate(&ranked[i], i + 1);
        Row(row);
    }
}

void TsvWriter::Magnetic(const ReadOrigin& origin, const MagneticReport& report) {
    Line<MagneticFields>(MagneticRow{origin, report}, origin.source, origin.input);
}

void TsvWriter::Encoded(const EncodedCard& card) {
    Line<EncodedFields>(card, {}, {});
}

} // namespace twdecode
