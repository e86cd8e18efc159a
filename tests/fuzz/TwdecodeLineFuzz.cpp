// twdecode's line parser, decoder and writers on arbitrary lines, in both
// jobs: no crash, no undefined behaviour, every accepted read reads back as
// the same frame in every form, and every line written is valid UTF-8, a TSV
// row as wide as its header, and JSON that parses.

#include "TwdecodeChecks.h"
#include "decoding/frames/Wording.h"

#include <fcntl.h>
#include <string>

namespace {

using fuzzing::Require;
using namespace twdecode;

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
    Require(report.Content().size() >= 14 && report.Content().size() <= 28);
    static const int devNull = ::open("/dev/null", O_WRONLY);
    OutputBuffer out(devNull);
    for (const OutputFormat format : {OutputFormat::Text, OutputFormat::Tsv, OutputFormat::Json}) {
        MakeWriter(format, Job::Magnetic, out, true)
            ->Magnetic({"-", 1, decoding::Trimmed(line)}, report);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = fuzzing::TextOf(data, size);
    for (const Job mode : {Job::Wiegand, Job::Magnetic}) {
        CardRead read;
        std::string fault;
        switch (ParseLine(line, mode, read, fault)) {
        case LineKind::Invalid:
            Require(!fault.empty() && fuzzing::IsUtf8(fault));
            break;
        case LineKind::Skipped:
            Require(decoding::Trimmed(line).empty() || decoding::Trimmed(line).front() == '#');
            break;
        case LineKind::NoRead:
            Require(false); // only log lines may hold no read
            break;
        case LineKind::Read:
            if (mode == Job::Wiegand) {
                if (read.form == ReadForm::SevenBytes) {
                    Require(decoding::FrameOf(read.bytes) == read.frame);
                }
                fuzzing::CheckRead(read, line);
            } else {
                CheckMagnetic(read, line);
            }
            break;
        }
    }
    return 0;
}
