#include "run/ReadReport.h"

namespace twdecode {

namespace {

// The standard parity and default split of each length, worked out once.
struct LengthPlan {
    decoding::Split defaultSplit;
    decoding::CompiledParity standard;
};

std::array<LengthPlan, decoding::WidestFrameLength + 1> MakePlans() {
    std::array<LengthPlan, decoding::WidestFrameLength + 1> plans{};
    for (std::int32_t length = 1; length <= decoding::WidestFrameLength; ++length) {
        LengthPlan& plan = plans[static_cast<std::size_t>(length)];
        plan.defaultSplit = decoding::DefaultSplit(length);
        plan.standard =
            decoding::CompileParity(decoding::StandardFormat(length, 0).Rules(), length);
    }
    return plans;
}

const LengthPlan& PlanFor(std::int32_t length) {
    static const std::array<LengthPlan, decoding::WidestFrameLength + 1> plans = MakePlans();
    return plans[static_cast<std::size_t>(length)];
}

bool StandardParityCorrect(const decoding::Frame& frame) {
    return frame.length >= 3 &&
           decoding::CheckParity(frame, PlanFor(frame.length).standard).Correct();
}

// Everything but the formats: the frame's forms, the split, the standard
// parity.
void DecodeGeneric(const decoding::Frame& frame, const std::optional<decoding::Split>& chosenSplit,
                   WiegandReport& report) {
    const LengthPlan& plan = PlanFor(frame.length);
    report.frame = frame;
    report.bytes = report.HasSevenBytes() ? decoding::SevenBytesOf(frame) : decoding::SevenBytes{};
    report.split = chosenSplit.value_or(plan.defaultSplit);
    report.fields = decoding::ExtractSplitFields(frame, report.split.NBSC, report.split.NBID);
    report.parityApplies = frame.length >= 3;
    report.parity = report.parityApplies ? decoding::CheckParity(frame, plan.standard)
                                         : decoding::ParityVerdict{};
    report.bitsAfterFrame = false;
    report.parityComputed = false;
}

} // namespace

void DecodeWiegand(const decoding::FormatCatalogue& catalogue, const decoding::Frame& frame,
                   const std::optional<decoding::Split>& chosenSplit, WiegandReport& report) {
    DecodeGeneric(frame, chosenSplit, report);
    report.catalogue = &catalogue;
    catalogue.Read(frame, report.readings);
}

void DecodeWiegandWith(const decoding::FormatCatalogue& catalogue, std::size_t format,
                       const decoding::Frame& frame,
                       const std::optional<decoding::Split>& chosenSplit, WiegandReport& report) {
    DecodeGeneric(frame, chosenSplit, report);
    report.catalogue = &catalogue;
    decoding::FrameReadings& readings = report.readings;
    readings.ranked.Prepare(1).front() = catalogue.ReadWith(frame, format);
    readings.ranked.Place(0, 0);
    const decoding::Verdict verdict = readings.ranked.front().verdict;
    readings.passing = verdict == decoding::Verdict::ChecksPass ? 1 : 0;
    readings.unchecked = verdict == decoding::Verdict::NoChecks ? 1 : 0;
}

WiegandReport DecodeWiegand(const decoding::Frame& frame,
                            const std::optional<decoding::Split>& chosenSplit) {
    WiegandReport report;
    DecodeWiegand(decoding::FormatCatalogue::BuiltIn(), frame, chosenSplit, report);
    return report;
}

FrameStrength StrengthOf(const std::optional<std::size_t>& probable, const decoding::Frame& frame) {
    if (probable) {
        return FrameStrength::FormatCorrect;
    }
    return StandardParityCorrect(frame) ? FrameStrength::StandardCorrect
                                        : FrameStrength::NoneCorrect;
}

FrameStrength StrengthOf(const decoding::FormatCatalogue& catalogue, const decoding::Frame& frame) {
    return StrengthOf(catalogue.Probable(frame), frame);
}

MagneticReport DecodeMagnetic(const decoding::SevenBytes& bytes) {
    return {bytes, decoding::TrackOfBytes(bytes)};
}

} // namespace twdecode
