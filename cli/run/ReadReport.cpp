#include "run/ReadReport.h"

namespace twdecode {

namespace {

// Everything but the formats: the frame's forms, the split, the standard
// parity.
void DecodeGeneric(const decoding::FormatCatalogue& catalogue, const decoding::Frame& frame,
                   const std::optional<decoding::Split>& chosenSplit, WiegandReport& report) {
    report.frame = frame;
    report.bytes = report.HasSevenBytes() ? decoding::SevenBytesOf(frame) : decoding::SevenBytes{};
    report.split = chosenSplit.value_or(decoding::DefaultSplit(frame.length));
    report.fields = decoding::ExtractSplitFields(frame, report.split.NBSC, report.split.NBID);
    report.parityApplies = frame.length >= 3;
    report.parity = catalogue.Standard().Check(frame);
    report.bitsAfterFrame = false;
    report.parityComputed = false;
    report.builtFor.reset();
    report.forcedFormat = false;
    report.key = decoding::ReadKey(frame);
    report.pin = decoding::ReadPin(frame);
    report.other = {};
}

} // namespace

void DecodeWiegand(const decoding::FormatCatalogue& catalogue, const decoding::Frame& frame,
                   const std::optional<decoding::Split>& chosenSplit, WiegandReport& report) {
    DecodeGeneric(catalogue, frame, chosenSplit, report);
    report.catalogue = &catalogue;
    catalogue.Read(frame, report.readings);
}

void DecodeWiegandWith(const decoding::FormatCatalogue& catalogue, std::size_t format,
                       const decoding::Frame& frame,
                       const std::optional<decoding::Split>& chosenSplit, WiegandReport& report) {
    DecodeGeneric(catalogue, frame, chosenSplit, report);
    report.catalogue = &catalogue;
    decoding::FrameReadings& readings = report.readings;
    readings.ranked.Prepare(1).front() = catalogue.ReadWith(frame, format);
    readings.ranked.Place(0, 0);
    const decoding::Verdict verdict = readings.ranked.front().verdict;
    readings.passing = verdict == decoding::Verdict::ChecksPass ? 1 : 0;
    readings.unchecked = verdict == decoding::Verdict::NoChecks ? 1 : 0;
    report.forcedFormat = true;
}

WiegandReport DecodeWiegand(const decoding::Frame& frame,
                            const std::optional<decoding::Split>& chosenSplit) {
    WiegandReport report;
    DecodeWiegand(decoding::FormatCatalogue::BuiltIn(), frame, chosenSplit, report);
    return report;
}

void HoldAsPossible(WiegandReport& report) {
    decoding::FrameReadings& readings = report.readings;
    readings.unchecked += readings.passing;
    readings.passing = 0;
}

MagneticReport DecodeMagnetic(const decoding::SevenBytes& bytes) {
    return {bytes, decoding::TrackOfBytes(bytes)};
}

} // namespace twdecode
