#pragma once

#include "ReportWriter.h"

namespace twdecode {

// Tab-separated values: one header line of stable column names, then one line
// per read. Formats of the same length share their columns, joined by ';'.
class TsvWriter : public ReportWriter {
public:
    TsvWriter(OutputBuffer& out, Job job);

    void Wiegand(const ReadOrigin& origin, const WiegandReport& report) override;
    void Magnetic(const ReadOrigin& origin, const MagneticReport& report) override;
    void Encoded(const EncodedCard& card) override;

    static std::string_view Header(Job job);

private:
    void Origin(const ReadOrigin& origin);
    void Field(std::string_view text);
    void ReadNotes(const ReadOrigin& origin, const WiegandReport& report);

    OutputBuffer& out_;
    // Reads come in long runs from one source: its name is checked once.
    std::string_view plainSource_;
};

} // namespace twdecode
