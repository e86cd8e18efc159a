// Any frame of 1 to 64 bits read with every format of its length: no crash,
// no undefined behaviour, a ranking in its three groups, and the fields a
// format reads encode back to a frame that reads the same fields; the
// failing checks named cover the positions the reading found wrong.

#include "FuzzChecks.h"
#include "decoding/formats/FailingChecks.h"
#include "decoding/formats/FormatCatalogue.h"
#include "decoding/formats/FormatEncoder.h"

namespace {

using fuzzing::Require;
using namespace decoding;

int Group(Verdict verdict) {
    return verdict == Verdict::ChecksPass ? 0 : verdict == Verdict::NoChecks ? 1 : 2;
}

void RequireReadsBack(const FormatCatalogue& catalogue, const FormatReading& reading) {
    const FormatDefinition& format = catalogue.Format(reading.format);
    FieldValues values;
    for (const FieldKind kind : AllFieldKinds) {
        if (reading.FieldFailed(kind)) {
            return; // no card of the format has these fields
        }
        values[static_cast<std::size_t>(kind)] = reading.Field(kind);
        Require(format.Field(kind).Present() == reading.Field(kind).has_value());
    }
    const CardEncoding encoding = EncodeCard(format, values);
    Require(!encoding.refusal);
    Require(encoding.written == reading.Fields());
    const FormatReading again = catalogue.ReadWith(encoding.frame, reading.format);
    Require(again.Fields() == reading.Fields());
    Require(again.verdict != Verdict::ChecksFail);
}

class CheckMasks final : public FailingCheckVisitor {
public:
    void Check(const FailingCheck& check) override {
        Require(check.wrong != 0);
        switch (check.kind) {
        case FailingCheckKind::Parity:
            parity |= check.wrong;
            break;
        case FailingCheckKind::CheckByte:
            bytes |= check.wrong;
            break;
        case FailingCheckKind::RequiredBits:
            required |= check.wrong;
            break;
        case FailingCheckKind::UnusedBitsSet:
            unused |= check.wrong;
            break;
        case FailingCheckKind::FixedValue:
        case FailingCheckKind::BcdDigit:
            fields |= static_cast<std::uint8_t>(1U << static_cast<unsigned>(check.field));
            break;
        }
    }
    std::uint64_t parity = 0, bytes = 0, required = 0, unused = 0;
    std::uint8_t fields = 0;
};

void RequireFailuresNamed(const FormatCatalogue& catalogue, const FormatReading& reading,
                          const Frame& frame) {
    CheckMasks masks;
    VisitFailingChecks(catalogue.Format(reading.format), reading, frame, masks);
    const bool failed = reading.verdict == Verdict::ChecksFail;
    Require(masks.parity == (failed ? reading.wrongCheckBits : 0));
    Require(masks.bytes == (failed ? reading.wrongCheckBytes : 0));
    Require(masks.required == (failed ? reading.failedRequiredBits : 0));
    Require(masks.unused == (failed ? reading.unusedBitsSet : 0));
    Require(masks.fields == (failed ? reading.failedFields : 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzzing::TextOf(data, size);
    const auto length = static_cast<std::int32_t>(fuzzing::TakeFront<std::uint8_t>(input) % 66);
    const auto bits = fuzzing::TakeFront<std::uint64_t>(input);
    const Frame frame{length, bits & LowBits(length)};

    const FormatCatalogue& catalogue = FormatCatalogue::BuiltIn();
    static FrameReadings readings;
    catalogue.Read(frame, readings);
    Require(readings.ranked.size() == catalogue.FormatsOfLength(length).size());
    Require(readings.passing + readings.unchecked <= readings.ranked.size());
    for (std::size_t i = 0; i < readings.ranked.size(); ++i) {
        const FormatReading& reading = readings.ranked[i];
        const int expected = i < readings.passing                        ? 0
                             : i < readings.passing + readings.unchecked ? 1
                                                                         : 2;
        Require(Group(reading.verdict) == expected);
        Require(catalogue.Format(reading.format).length == length);
        RequireReadsBack(catalogue, reading);
        RequireFailuresNamed(catalogue, reading, frame);
    }
    return 0;
}
