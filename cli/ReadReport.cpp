/*
 * Works out what a frame or a magnetic read means, ready for the report writers. The parity checks
 * and formats for each frame length are prepared once in a table of plans. DecodeWiegand and
 * StrengthOf both look up the plan for their frame's length, the first to fill a whole report and
 * the second to give a quick verdict.
 */
#include "ReadReport.h"

namespace twdecode {

namespace {

// What every read of one length is checked against, worked out once: the
// standard parity and the known formats of that length, as masks.
struct LengthPlan {
    decoding::Split defaultSplit;
    decoding::CompiledParity standard;
    std::array<const decoding::CardFormat*, MostFormatsPerLength> formats{};
    std::array<decoding::CompiledParity, MostFormatsPerLength> formatParity{};
    std::size_t formatCount = 0;
};

std::array<LengthPlan, decoding::WidestFrameLength + 1> MakePlans() {
    std::array<LengthPlan, decoding::WidestFrameLength + 1> plans{};
    // Entry 0 keeps its empty plan, so the index is the length itself.
    for (std::int32_t length = 1; length <= decoding::WidestFrameLength; ++length) {
        LengthPlan& plan = plans[static_cast<std::size_t>(length)];
        plan.defaultSplit = decoding::DefaultSplit(length);
        plan.standard =
            decoding::CompileParity(decoding::StandardFormat(length, 0).Rules(), length);
        // The plans keep pointers to these formats until the program ends, so the table must stay
        // in place that long.
        for (const decoding::CardFormat& format : decoding::KnownFormats()) {
            if (format.length == length && plan.formatCount < MostFormatsPerLength) {
                plan.formats[plan.formatCount] = &format;
                // The index moves on only here, so a format and its parity masks share one
                // position.
                plan.formatParity[plan.formatCount++] =
                    decoding::CompileParity(format.Rules(), length);
            }
        }
    }
    return plans;
}

const LengthPlan& PlanFor(std::int32_t length) {
    // Built on the first call; C++ makes this safe with several threads. The length is not
    // checked, so it must lie between 0 and WidestFrameLength.
    static const std::array<LengthPlan, decoding::WidestFrameLength + 1> plans = MakePlans();
    return plans[static_cast<std::size_t>(length)];
}

} // namespace

WiegandReport DecodeWiegand(const decoding::Frame& frame,
                            const std::optional<decoding::Split>& chosenSplit) {
    const LengthPlan& plan = PlanFor(frame.length);
    WiegandReport report;
    report.frame = frame;
    if (report.HasSevenBytes()) {
        report.bytes = decoding::SevenBytesOf(frame);
    }
    report.split = chosenSplit.value_or(plan.defaultSplit);
    report.fields = decoding::ExtractSplitFields(frame, report.split.NBSC, report.split.NBID);
    // Below 3 bits the verdict keeps its initial value, so readers must look at parityApplies
    // first.
    report.parityApplies = frame.length >= 3;
    if (report.parityApplies) {
        report.parity = decoding::CheckParity(frame, plan.standard);
    }
    for (std::size_t i = 0; i < plan.formatCount; ++i) {
        const decoding::CardFormat& format = *plan.formats[i];
        report.formats[report.formatCount++] = {&format,
                                                decoding::FieldValue(frame, format.facility),
                                                decoding::FieldValue(frame, format.cardNumber),
                                                decoding::CheckParity(frame, plan.formatParity[i])};
    }
    return report;
}

FrameStrength StrengthOf(const decoding::Frame& frame) {
    const LengthPlan& plan = PlanFor(frame.length);
    // Formats come before the standard parity, so a frame that satisfies both counts as
    // FormatCorrect. One correct format is enough.
    for (std::size_t i = 0; i < plan.formatCount; ++i) {
        if (decoding::CheckParity(frame, plan.formatParity[i]).Correct()) {
            return FrameStrength::FormatCorrect;
        }
    }
    if (frame.length >= 3 && decoding::CheckParity(frame, plan.standard).Correct()) {
        return FrameStrength::StandardCorrect;
    }
    return FrameStrength::NoneCorrect;
}

MagneticReport DecodeMagnetic(const decoding::SevenBytes& bytes) {
    return {bytes, decoding::TrackOfBytes(bytes)};
}

} // namespace twdecode
