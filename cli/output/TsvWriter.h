#pragma once

#include "output/ReportWriter.h"

namespace twdecode {

// Tab-separated values: one header line of stable column names, then one line
// per read, with its probable (or possible) format in columns of their own;
// with every format (--tous-formats), one line per read and candidate format,
// in rank order.
class TsvWriter : public ReportWriter {
public:
    // `printed`: the number printed on the card was given (--imprime), and
    // its columns follow all the others.
    TsvWriter(OutputBuffer& out, Job job, bool allFormats = false, bool printed = false);

    void Wiegand(const ReadOrigin& origin, const WiegandReport& report) override;
    void Magnetic(const ReadOrigin& origin, const MagneticReport& report) override;
    void Encoded(const EncodedCard& card) override;
    void Pin(const GatheredPin& pin) override;

    static std::string_view Header(Job job);
    static std::string_view PrintedHeader();

private:
    void Origin(const ReadOrigin& origin);
    char* PlainOriginInto(const ReadOrigin& origin);
    void Field(std::string_view text);
    void ReadNotes(const ReadOrigin& origin, const WiegandReport& report);
    void KeypadCells(const WiegandReport& report);
    void Line(const ReadOrigin& origin, const WiegandReport& report,
              const decoding::FormatReading* reading, std::size_t rank);
    void PrintedColumns(const WiegandReport& report);
    static char* FormatColumns(char* out, const WiegandReport& report,
                               const decoding::FormatReading* reading, std::size_t rank);

    OutputBuffer& out_;
    bool allFormats_;
    bool printed_;
    // Reads come in long runs from one source: its name is checked once.
    std::string_view plainSource_;
};

} // namespace twdecode
