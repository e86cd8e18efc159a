// twdecode's line parser and decoder on arbitrary lines, in both modes: no
// crash, no undefined behaviour, and every accepted read re-encodes to itself.

#include "FuzzChecks.h"
#include "ReadParser.h"
#include "ReadReport.h"
#include "ReadText.h"
#include "ReportWriter.h"
#include "decoding/CardFormat.h"

#include <fcntl.h>
#include <string>

namespace {

using fuzzing::Require;
using namespace twdecode;

void WriteEverywhere(const ReadOrigin& origin, const WiegandReport* wiegand,
                     const MagneticReport* magnetic) {
    static const int devNull = ::open("/dev/null", O_WRONLY);
    OutputBuffer out(devNull);
    for (const OutputFormat format : {OutputFormat::Text, OutputFormat::Tsv, OutputFormat::Json}) {
        const auto writer = MakeWriter(format, wiegand ? Job::Wiegand : Job::Magnetic, out, true);
        if (wiegand) {
            writer->Wiegand(origin, *wiegand);
        } else {
            writer->Magnetic(origin, *magnetic);
        }
    }
}

void CheckWiegand(const CardRead& read, std::string_view line) {
    const decoding::Frame frame = read.frame;
    Require(frame.length >= 1 && frame.length <= decoding::LargestFrameLength);
    Require((frame.bits & ~decoding::LowBits(frame.length)) == 0);
    Require(decoding::SevenBytesOf(frame) == read.bytes && decoding::FrameOf(read.bytes) == frame);
    for (const ReadForm form : {ReadForm::SevenBytes, ReadForm::Hex, ReadForm::Bits}) {
        CardRead again;
        std::string fault;
        Require(ParseLine(ReadText(frame, form), Job::Wiegand, again, fault) ==
                LineKind::Read);
        Require(again.frame == frame && again.form == form);
    }
    const WiegandReport report = DecodeWiegand(frame, std::nullopt);
    for (std::size_t i = 0; i < report.formatCount; ++i) {
        const FormatReading& reading = report.formats[i];
        if (reading.parity.Correct()) {
            const decoding::Encoding encoding =
                decoding::Encode(*reading.format, reading.facility, reading.cardNumber);
            Require(encoding.fault == decoding::EncodingFault::None && encoding.frame == frame);
        }
    }
    if (report.parityApplies && report.parity.Correct()) {
        const decoding::Encoding encoding =
            decoding::Encode(decoding::StandardFormat(frame.length, report.split.NBSC),
                             report.fields.systemCode, report.fields.cardNumber);
        Require(encoding.fault == decoding::EncodingFault::None && encoding.frame == frame);
    }
    WriteEverywhere({"-", 1, Trimmed(line)}, &report, nullptr);
}

void CheckMagnetic(const CardRead& read, std::string_view line) {
    const MagneticReport report = DecodeMagnetic(read.bytes);
    // The track characters pack back into the same bytes.
    decoding::SevenBytes packed{};
    const std::string_view characters = report.Characters();
    for (std::size_t i = 0; i < characters.size(); i += 2) {
        const auto low = static_cast<unsigned>(characters[i] - '0');
        const auto high = static_cast<unsigned>(characters[i + 1] - '0');
        Require(low < 16 && high < 16);
        packed[6 - i / 2] = static_cast<std::uint8_t>(high << 4 | low);
    }
    Require(packed == read.bytes);
    Require(report.contentLength >= 14 && report.contentLength <= 28);
    WriteEverywhere({"-", 1, Trimmed(line)}, nullptr, &report);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = fuzzing::TextOf(data, size);
    for (const Job mode : {Job::Wiegand, Job::Magnetic}) {
        CardRead read;
        std::string fault;
        switch (ParseLine(line, mode, read, fault)) {
        case LineKind::Invalid:
            Require(!fault.empty());
            break;
        case LineKind::Skipped:
            Require(Trimmed(line).empty() || Trimmed(line).front() == '#');
            break;
        case LineKind::Read:
            if (mode == Job::Wiegand) {
                CheckWiegand(read, line);
            } else {
                CheckMagnetic(read, line);
            }
            break;
        }
    }
    return 0;
}
