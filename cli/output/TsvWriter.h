#pragma once

#include "output/ReportWriter.h"

#include <string_view>

namespace twdecode {

struct WiegandRow;

// Tab-separated values: one header line of stable column names, then one line
// per read, with its probable (or possible) format in columns of their own;
// with every format (--tous-formats), one line per read and candidate format,
// in rank order.
class TsvWriter : public ReportWriter {
public:
    // `printed`: the number printed on the card was given (--imprime), and
    // its columns follow all the others; `wire`: a capture is read, and the
    // wire's columns come last.
    TsvWriter(OutputBuffer& out, Job job, bool allFormats = false, bool printed = false,
              bool wire = false);
    // For a writer whose lines start with cells of its own (an OSDP
    // packet's): no header, and each line ends with a read's fields but its
    // source and line, PacketReadFields.
    struct AfterOwnCells {};
    TsvWriter(OutputBuffer& out, AfterOwnCells);
    void ReadAfterOwnCells(const WiegandRow& row);
    static std::string_view ReadAfterOwnCellsHeader();

    void Wiegand(const ReadOrigin& origin, const WiegandReport& report) override;
    void Magnetic(const ReadOrigin& origin, const MagneticReport& report) override;
    void Encoded(const EncodedCard& card) override;
    void Pin(const GatheredPin& pin) override;
    // A row of the Wiegand table, its cells empty but the origin's and the
    // track's (and the wire's).
    void Track(const ReadOrigin& origin, const TrackFacts& track) override;

    // The header line for the job; with the number printed on the card, its
    // columns too.
    static std::string_view Header(Job job, bool printed = false, bool wire = false);

private:
    class Cells;

    template <typename Fields, typename Item>
    void Line(const Item& row, std::string_view source, std::string_view input);
    void Row(const WiegandRow& row);

    OutputBuffer& out_;
    bool allFormats_;
    bool printed_;
    bool wire_;
    // Reads come in long runs from one source: its name is checked once.
    std::string_view plainSource_;
};

} // namespace twdecode
