// The standard parity as a format of the catalogue's kind: its layout for a
// length and a split, encoded by the format encoder and read by the compiled
// reader like every card format.
#include "decoding/formats/StandardParityFormat.h"

#include "decoding/formats/CompiledFormat.h"
#include "decoding/formats/FormatCatalogue.h"
#include "decoding/formats/FormatEncoder.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace decoding {
namespace {

std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> positions;
    for (std::int32_t position = from; position <= to; ++position) {
        positions.push_back(position);
    }
    return positions;
}

FieldValues Values(std::optional<std::uint64_t> site, std::optional<std::uint64_t> card) {
    FieldValues values{};
    values[static_cast<std::size_t>(FieldKind::SiteCode)] = site;
    values[static_cast<std::size_t>(FieldKind::CardNumber)] = card;
    return values;
}

// What the compiled format reads in a frame: its verdict and its fields.
struct Reading {
    Verdict verdict = Verdict::NoChecks;
    FieldValues fields{};
};

Reading Read(const FormatDefinition& format, const Frame& frame) {
    const CompiledFormat compiled(format, 0);
    FormatReading reading;
    compiled.Read(frame, reading);
    return {reading.verdict, reading.Fields()};
}

TEST(StandardParityFormat, SharesTheMiddleBitWhenTheDataBitsAreOdd) {
    struct Row {
        std::int32_t length;
        std::int32_t NBSC;
        std::vector<std::int32_t> evenCover; // of bit 1
        std::vector<std::int32_t> oddCover;  // of bit N
        PositionList site;
        PositionList card;
    };
    const Row table[] = {
        {27, 12, Range(2, 14), Range(14, 26), {{2, 13}}, {{14, 26}}},
        // 26 bits: the parity of the common 26-bit card, whatever the split.
        {26, 8, Range(2, 13), Range(14, 25), {{2, 9}}, {{10, 25}}},
        {26, 0, Range(2, 13), Range(14, 25), {}, {{2, 25}}},
        {3, 0, Range(2, 2), Range(2, 2), {}, {{2, 2}}},
        // A split wider than the data bits leaves the card number none.
        {5, 9, Range(2, 3), Range(3, 4), {{2, 4}}, {}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(std::to_string(row.length) + "/" + std::to_string(row.NBSC));
        const FormatDefinition format = StandardParityFormat(row.length, row.NBSC);
        EXPECT_EQ(format.name, std::to_string(row.length) + " bits");
        ASSERT_EQ(format.checks.size(), 2U);
        EXPECT_EQ(format.checks[0].kind, CheckKind::EvenParity);
        EXPECT_EQ(format.checks[0].target, (PositionSpan{1, 1}));
        EXPECT_EQ(Expand(format.checks[0].covered), row.evenCover);
        EXPECT_EQ(format.checks[1].kind, CheckKind::OddParity);
        EXPECT_EQ(format.checks[1].target, (PositionSpan{row.length, row.length}));
        EXPECT_EQ(Expand(format.checks[1].covered), row.oddCover);
        EXPECT_EQ(format.Field(FieldKind::SiteCode).positions, row.site);
        EXPECT_EQ(format.Field(FieldKind::CardNumber).positions, row.card);
    }
    EXPECT_TRUE(StandardParityFormat(2, 0).checks.empty());
    EXPECT_FALSE(StandardParityFormat(2, 0).HasChecks());
}

// Encoding then reading gives back the values with every parity correct,
// and any single flipped bit is caught by a parity bit.
TEST(StandardParityFormat, RoundTripsEveryLengthAndCatchesEverySingleBitError) {
    std::mt19937_64 random(7);
    for (std::int32_t length = 3; length <= WidestFrameLength; ++length) {
        const FormatDefinition format = StandardParityFormat(length, DefaultSplit(length).NBSC);
        const FieldLayout& site = format.Field(FieldKind::SiteCode);
        const FieldLayout& card = format.Field(FieldKind::CardNumber);
        SCOPED_TRACE(format.name);
        for (int trial = 0; trial < 200; ++trial) {
            const auto value = [&](const FieldLayout& field) -> std::optional<std::uint64_t> {
                if (!field.Present()) {
                    return std::nullopt;
                }
                return trial == 0 ? 0 : trial == 1 ? field.Largest() : random() & field.Largest();
            };
            const FieldValues values = Values(value(site), value(card));
            const CardEncoding encoding = EncodeCard(format, values);
            ASSERT_FALSE(encoding.refusal.has_value());
            ASSERT_EQ(encoding.frame.length, length);
            ASSERT_EQ(encoding.frame.bits & ~LowBits(length), 0U);
            const Reading reading = Read(format, encoding.frame);
            ASSERT_EQ(reading.verdict, Verdict::ChecksPass);
            ASSERT_EQ(reading.fields, values);
            for (std::int32_t position = 1; position <= length; ++position) {
                Frame flipped = encoding.frame;
                flipped.bits ^= PositionMask(length, position);
                ASSERT_EQ(Read(format, flipped).verdict, Verdict::ChecksFail) << position;
            }
        }
    }
}

TEST(StandardParityFormat, AValueBeyondItsFieldIsRefusedNamingTheField) {
    using Reason = EncodingRefusal::Reason;
    struct Row {
        std::int32_t length;
        std::int32_t NBSC;
        FieldValues values;
        std::optional<FieldKind> refused;
        Reason reason = Reason::TooLarge;
    };
    const Row table[] = {
        {26, 8, Values(256, 0), FieldKind::SiteCode},
        {26, 8, Values(255, 65536), FieldKind::CardNumber},
        {26, 8, Values(255, 65535), std::nullopt},
        // No system code at all: the card number takes every data bit.
        {37, 0, Values(1, 0), FieldKind::SiteCode, Reason::NotInFormat},
        {37, 0, Values(std::nullopt, (std::uint64_t{1} << 35) - 1), std::nullopt},
        {37, 0, Values(std::nullopt, std::uint64_t{1} << 35), FieldKind::CardNumber},
    };
    for (const Row& row : table) {
        const CardEncoding encoding =
            EncodeCard(StandardParityFormat(row.length, row.NBSC), row.values);
        ASSERT_EQ(encoding.refusal.has_value(), row.refused.has_value());
        if (row.refused) {
            EXPECT_EQ(encoding.refusal->field, *row.refused);
            EXPECT_EQ(encoding.refusal->reason, row.reason);
        }
    }
}

// The catalogue's standard parity of each length: the same format, its
// wrong bits named in frame order.
TEST(StandardParities, CheckEveryLengthAndNameTheWrongBitsInFrameOrder) {
    const StandardParities& standard = FormatCatalogue::BuiltIn().Standard();
    for (std::int32_t length = 1; length <= WidestFrameLength; ++length) {
        EXPECT_EQ(standard.Format(length), StandardParityFormat(length, 0)) << length;
    }
    EXPECT_TRUE(standard.Check({26, 0x2F623AE}).Correct());
    const ParityVerdict both = standard.Check({26, 0x2F623AE ^ 0x2000001});
    ASSERT_EQ(both.wrongCount, 2U);
    EXPECT_EQ(both.wrongBits[0], 1);
    EXPECT_EQ(both.wrongBits[1], 26);
    const ParityVerdict last = standard.Check({26, 0x2F623AE ^ 0x1});
    ASSERT_EQ(last.wrongCount, 1U);
    EXPECT_EQ(last.wrongBits[0], 26);
    // Nothing to check below 3 bits, nor outside the lengths a frame has.
    EXPECT_TRUE(standard.Check({2, 0b11}).Correct());
    EXPECT_TRUE(standard.Check({0, 0}).Correct());
    EXPECT_TRUE(standard.Check({65, 0}).Correct());
}

// The check's two masks say what the compiled format says, for every length
// and random frames (half of them with both parity bits set right by the
// encoder), wrong bits and their order included.
TEST(StandardParities, CheckAgreesWithTheCompiledFormatOnRandomFrames) {
    const StandardParities& standard = FormatCatalogue::BuiltIn().Standard();
    std::mt19937_64 random(26);
    for (std::int32_t length = 1; length <= WidestFrameLength; ++length) {
        const FormatDefinition format = StandardParityFormat(length, 0);
        const CompiledFormat compiled(format, 0);
        for (int i = 0; i < 200; ++i) {
            Frame frame{length, random() & LowBits(length)};
            if (i % 2 == 0 && length >= 3) {
                FieldValues values;
                values[static_cast<std::size_t>(FieldKind::CardNumber)] =
                    frame.bits & LowBits(length - 2);
                frame = EncodeCard(format, values).frame;
            }
            FormatReading reading;
            compiled.Read(frame, reading);
            std::vector<std::int32_t> expected;
            ForEachPosition(reading.wrongCheckBits, length,
                            [&](std::int32_t position) { expected.push_back(position); });
            const ParityVerdict verdict = standard.Check(frame);
            const std::vector<std::int32_t> got(
                verdict.wrongBits.begin(),
                verdict.wrongBits.begin() + static_cast<std::ptrdiff_t>(verdict.wrongCount));
            EXPECT_EQ(got, expected) << length << " bits " << frame.bits;
        }
    }
}

} // namespace
} // namespace decoding
