#include "output/FormatWords.h"

#include "decoding/formats/FailingChecks.h"
#include "decoding/formats/FormatEncoder.h"
#include "text/BitRanges.h"

#include <algorithm>

namespace twdecode {

namespace {

// The positions of a mask, first transmitted first, in the one wording of
// bit ranges.
void PutPositions(OutputBuffer& out, std::uint64_t mask, std::int32_t length) {
    std::array<decoding::PositionSpan, 64> runs{};
    std::size_t count = 0;
    decoding::ForEachPosition(mask, length, [&](std::int32_t position) {
        if (count > 0 && runs[count - 1].last + 1 == position) {
            runs[count - 1].last = position;
        } else {
            runs[count++] = {position, position};
        }
    });
    PutBitRanges(out, std::span<const decoding::PositionSpan>(runs.data(), count));
}

bool HasCheckOf(const decoding::FormatDefinition& format, bool parity) {
    return std::any_of(format.checks.begin(), format.checks.end(),
                       [parity](const decoding::CheckRule& check) {
                           return (check.kind != decoding::CheckKind::XorBytes) == parity;
                       });
}

// Puts ", " before every failure but the first.
class FailureList {
public:
    explicit FailureList(OutputBuffer& out) : out_(out) {}
    OutputBuffer& Next() {
        if (!first_) {
            out_.Put(", ");
        }
        first_ = false;
        return out_;
    }

private:
    OutputBuffer& out_;
    bool first_ = true;
};

void PutPassed(OutputBuffer& out, const decoding::FormatDefinition& format) {
    const bool parity = HasCheckOf(format, true);
    const bool checkByte = HasCheckOf(format, false);
    if (parity) {
        out.Put("parité correcte");
    }
    if (checkByte) {
        out.Put(parity ? ", octet de contrôle correct" : "octet de contrôle correct");
    }
    if (!parity && !checkByte) {
        out.Put("contrôles corrects");
    }
}

void PutFailures(OutputBuffer& out, const decoding::FormatDefinition& format,
                 const decoding::FormatReading& reading, std::int32_t length) {
    FailureList failures(out);
    if (reading.wrongCheckBits != 0) {
        failures.Next().Put("parité incorrecte : ");
        PutPositions(out, reading.wrongCheckBits, length);
    }
    if (reading.wrongCheckBytes != 0) {
        failures.Next().Put("octet de contrôle incorrect : ");
        PutPositions(out, reading.wrongCheckBytes, length);
    }
    if (reading.failedRequiredBits != 0) {
        const bool one = (reading.failedRequiredBits & (reading.failedRequiredBits - 1)) == 0;
        failures.Next().Put(one ? "bit exigé incorrect : " : "bits exigés incorrects : ");
        PutPositions(out, reading.failedRequiredBits, length);
    }
    if (reading.unusedBitsSet != 0) {
        const bool one = (reading.unusedBitsSet & (reading.unusedBitsSet - 1)) == 0;
        failures.Next().Put(one ? "bit inutilisé non nul : " : "bits inutilisés non nuls : ");
        PutPositions(out, reading.unusedBitsSet, length);
    }
    for (const decoding::FieldKind kind : decoding::AllFieldKinds) {
        if (!reading.FieldFailed(kind)) {
            continue;
        }
        failures.Next().Put(decoding::FieldLabel(kind));
        const auto& value = reading.Field(kind);
        const auto& fixed = format.Field(kind).fixedValue;
        if (value && fixed) {
            out.Put(' ');
            out.PutUnsigned(*value);
            out.Put(" au lieu de ");
            out.PutUnsigned(*fixed);
        } else {
            out.Put(" : chiffre BCD au-delà de 9");
        }
    }
}

} // namespace

void PutFormatFields(OutputBuffer& out, const decoding::FormatDefinition& format,
                     const decoding::FormatReading& reading) {
    bool first = true;
    for (const decoding::FieldKind kind : decoding::AllFieldKinds) {
        if (!format.Field(kind).Present()) {
            continue;
        }
        if (!first) {
            out.Put(", ");
        }
        first = false;
        out.Put(decoding::FieldLabel(kind));
        out.Put(' ');
        const auto& value = reading.Field(kind);
        if (value) {
            out.PutUnsigned(*value);
        } else {
            out.Put("illisible");
        }
    }
}

void PutFormatVerdict(OutputBuffer& out, const decoding::FormatDefinition& format,
                      const decoding::FormatReading& reading, std::int32_t length) {
    switch (reading.verdict) {
    case decoding::Verdict::ChecksPass:
        PutPassed(out, format);
        return;
    case decoding::Verdict::NoChecks:
        out.Put("rien à vérifier");
        return;
    case decoding::Verdict::ChecksFail:
        PutFailures(out, format, reading, length);
        return;
    }
}

std::string_view GroupName(decoding::Verdict verdict) {
    switch (verdict) {
    case decoding::Verdict::ChecksPass:
        return "corrects";
    case decoding::Verdict::NoChecks:
        return "sans_controle";
    case decoding::Verdict::ChecksFail:
        break;
    }
    return "incorrects";
}

std::uint64_t WrongPositions(const decoding::FormatDefinition& format,
                             const decoding::FormatReading& reading, const decoding::Frame& frame) {
    std::uint64_t wrong = reading.wrongCheckBits | reading.wrongCheckBytes |
                          reading.failedRequiredBits | reading.unusedBitsSet;
    for (const decoding::FieldKind kind : decoding::AllFieldKinds) {
        if (reading.FieldFailed(kind)) {
            wrong |= decoding::FixedValueMismatch(format.Field(kind), frame);
        }
    }
    return wrong;
}

void PutTwinsOfProbable(OutputBuffer& out, const decoding::FormatCatalogue& catalogue,
                        const decoding::FrameReadings& readings, std::string_view separator,
                        std::string_view lastSeparator) {
    const std::size_t count = readings.TwinsOfProbable();
    std::size_t written = 0;
    readings.ForEachTwinOfProbable([&](const decoding::FormatReading& twin) {
        if (written > 0) {
            out.Put(written + 1 == count ? lastSeparator : separator);
        }
        ++written;
        out.Put(catalogue.Format(twin.format).name);
    });
}

} // namespace twdecode
