#pragma once

#include "Job.h"
#include "OutputBuffer.h"
#include "ReadReport.h"
#include "decoding/FormatEncoder.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace twdecode {

enum class OutputFormat { Text, Tsv, Json };

// Where a read came from: a file name, "-" for standard input, or
// "argument"; the line number (or argument number); the read as written,
// blanks around it removed.
struct ReadOrigin {
    std::string_view source;
    std::uint64_t line = 0;
    std::string_view input;
};

// A card made by the encoder: the format's name (or the length, for the
// standard parity), what the frame carries in each field (defaults and fixed
// values included; none where the format lacks the field), the frame. The
// standard parity's first field is the window's code système, a format's is
// its code site.
struct EncodedCard {
    std::string_view format;
    bool standardParity = false;
    decoding::FieldValues fields{};
    decoding::Frame frame;
};

class ReportWriter {
public:
    virtual ~ReportWriter() = default;
    virtual void Wiegand(const ReadOrigin& origin, const WiegandReport& report) = 0;
    virtual void Magnetic(const ReadOrigin& origin, const MagneticReport& report) = 0;
    virtual void Encoded(const EncodedCard& card) = 0;
};

// The writer for a format; tables start with their header line for the job.
// Colour is used by the text writer only.
std::unique_ptr<ReportWriter> MakeWriter(OutputFormat format, Job job, OutputBuffer& out,
                                         bool colour);

// The parity verdict as words: "correcte", or "incorrecte : bit 26",
// "incorrecte : bits 1 et 26".
void PutVerdict(OutputBuffer& out, const decoding::ParityVerdict& verdict);

// The wrong parity bits separated by commas ("1,26"), nothing when correct.
void PutWrongBits(OutputBuffer& out, const decoding::ParityVerdict& verdict);

} // namespace twdecode
