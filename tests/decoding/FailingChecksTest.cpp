// The failing checks of a reading, one by one, against the masks the
// reading keeps: both must tell the same story for every format.
#include "decoding/formats/FailingChecks.h"

#include "decoding/formats/FormatCatalogue.h"

#include <array>
#include <bit>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace decoding {
namespace {

class Gathered final : public FailingCheckVisitor {
public:
    void Check(const FailingCheck& check) override { checks.push_back(check); }
    std::vector<FailingCheck> checks;
};

// Random frames read by every built-in format: the checks listed cover
// exactly the positions the reading found wrong, one per wrong parity bit,
// in the order the text names them; every kind is met.
TEST(FailingChecks, NameEveryFailureTheReadingFoundAndNoOther) {
    const FormatCatalogue& catalogue = FormatCatalogue::BuiltIn();
    std::mt19937_64 random(25);
    std::array<int, 6> seen{};
    for (std::size_t index = 0; index < catalogue.Formats().size(); ++index) {
        const FormatDefinition& format = catalogue.Format(index);
        SCOPED_TRACE(format.name);
        for (int round = 0; round < 200; ++round) {
            const Frame frame{format.length, random() & LowBits(format.length)};
            const FormatReading reading = catalogue.ReadWith(frame, index);
            Gathered gathered;
            VisitFailingChecks(format, reading, frame, gathered);
            if (reading.verdict != Verdict::ChecksFail) {
                EXPECT_TRUE(gathered.checks.empty());
                continue;
            }
            ASSERT_FALSE(gathered.checks.empty());
            std::uint64_t parity = 0, bytes = 0, required = 0, unused = 0, fixed = 0;
            std::uint8_t fields = 0;
            std::size_t parities = 0;
            int lastKind = -1;
            for (const FailingCheck& check : gathered.checks) {
                EXPECT_GE(static_cast<int>(check.kind), lastKind) << "out of the text's order";
                lastKind = static_cast<int>(check.kind);
                ++seen[static_cast<std::size_t>(check.kind)];
                EXPECT_NE(check.wrong, 0U);
                switch (check.kind) {
                case FailingCheckKind::Parity:
                    ++parities;
                    parity |= check.wrong;
                    EXPECT_EQ(check.covered & check.wrong, 0U);
                    break;
                case FailingCheckKind::CheckByte:
                    bytes |= check.wrong;
                    EXPECT_NE(check.expected, check.read);
                    break;
                case FailingCheckKind::RequiredBits:
                    required |= check.wrong;
                    EXPECT_EQ(check.expected ^ check.read, LowBits(std::popcount(check.wrong)));
                    break;
                case FailingCheckKind::UnusedBitsSet:
                    unused |= check.wrong;
                    break;
                case FailingCheckKind::FixedValue:
                    fixed |= check.wrong;
                    EXPECT_EQ(check.expected, *format.Field(check.field).fixedValue);
                    EXPECT_EQ(check.read, reading.Field(check.field));
                    fields |= static_cast<std::uint8_t>(1U << static_cast<unsigned>(check.field));
                    break;
                case FailingCheckKind::BcdDigit:
                    EXPECT_GT(check.read, 9U);
                    EXPECT_EQ(std::popcount(check.wrong), 4);
                    EXPECT_FALSE(reading.Field(check.field).has_value());
                    fields |= static_cast<std::uint8_t>(1U << static_cast<unsigned>(check.field));
                    break;
                }
            }
            EXPECT_EQ(parity, reading.wrongCheckBits);
            EXPECT_EQ(parities, static_cast<std::size_t>(std::popcount(reading.wrongCheckBits)));
            EXPECT_EQ(bytes, reading.wrongCheckBytes);
            EXPECT_EQ(required, reading.failedRequiredBits);
            EXPECT_EQ(unused, reading.unusedBitsSet);
            EXPECT_EQ(fields, reading.failedFields);
            for (const FieldKind kind : AllFieldKinds) {
                if (reading.FieldFailed(kind) && reading.Field(kind)) {
                    EXPECT_EQ(fixed & FixedValueMismatch(format.Field(kind), frame),
                              FixedValueMismatch(format.Field(kind), frame));
                }
            }
        }
    }
    for (std::size_t kind = 0; kind < seen.size(); ++kind) {
        EXPECT_GT(seen[kind], 0) << kind;
    }
}

} // namespace
} // namespace decoding
