#include "run/ReadReport.h"

#include "decoding/frames/BinaryText.h"
#include "decoding/frames/MagneticTrack.h"
#include "decoding/frames/Wiegand.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace twdecode {
namespace {

constexpr decoding::Frame Example = {26, 0x2F623AE};

TEST(DecodeWiegand, TheWorkedExampleWithTheDefaultAndAChosenSplit) {
    const WiegandReport byDefault = DecodeWiegand(Example, std::nullopt);
    EXPECT_EQ(byDefault.split.NBSC, 12);
    EXPECT_EQ(byDefault.split.NBID, 12);
    EXPECT_EQ(byDefault.fields.systemCode, 1969U);
    EXPECT_EQ(byDefault.fields.cardNumber, 471U);
    EXPECT_TRUE(byDefault.parityApplies);
    EXPECT_TRUE(byDefault.parity.Correct());
    EXPECT_EQ(byDefault.bytes, (decoding::SevenBytes{26, 0, 0, 128, 235, 136, 189}));
    // H10301 and ind26 both pass; the common H10301 is the probable format.
    const decoding::FormatReading* probable = byDefault.readings.Probable();
    ASSERT_NE(probable, nullptr);
    EXPECT_EQ(byDefault.FormatOf(*probable).name, "H10301");
    EXPECT_EQ(probable->Field(decoding::FieldKind::SiteCode), 123U);
    EXPECT_EQ(probable->Field(decoding::FieldKind::CardNumber), 4567U);
    ASSERT_EQ(byDefault.readings.ranked.size(), 2U);
    EXPECT_EQ(byDefault.FormatOf(byDefault.readings.ranked[1]).name, "ind26");

    const WiegandReport chosen = DecodeWiegand(Example, decoding::Split{8, 16});
    EXPECT_EQ(chosen.fields.systemCode, 123U);
    EXPECT_EQ(chosen.fields.cardNumber, 4567U);
}

TEST(DecodeWiegand, TheStandardCheckNamesTheWrongBitsAndNeedsThreeBits) {
    const WiegandReport leading = DecodeWiegand({26, Example.bits ^ (1U << 25)}, std::nullopt);
    ASSERT_EQ(leading.parity.wrongCount, 1U);
    EXPECT_EQ(leading.parity.wrongBits[0], 1);
    const WiegandReport trailing = DecodeWiegand({26, Example.bits ^ 1U}, std::nullopt);
    ASSERT_EQ(trailing.parity.wrongCount, 1U);
    EXPECT_EQ(trailing.parity.wrongBits[0], 26);
    // A data bit in the first half upsets bit 1 only.
    EXPECT_EQ(DecodeWiegand({26, Example.bits ^ (1U << 20)}, std::nullopt).parity.wrongBits[0], 1);
    EXPECT_FALSE(DecodeWiegand({2, 3}, std::nullopt).parityApplies);
    EXPECT_TRUE(DecodeWiegand({3, 0b110}, std::nullopt).parity.Correct());
    EXPECT_TRUE(DecodeWiegand({41, 0}, std::nullopt).readings.ranked.empty());
}

// The ranking as a read sees it: every format of the length, those that pass
// first, then those with nothing to check, then those that fail.
TEST(DecodeWiegand, RanksEveryFormatOfTheLength) {
    const auto namesOf = [](const WiegandReport& report) {
        std::vector<std::string> names;
        for (const decoding::FormatReading& reading : report.readings.ranked) {
            names.push_back(report.FormatOf(reading).name);
        }
        return names;
    };
    const WiegandReport thirtySeven = DecodeWiegand({37, 1}, std::nullopt);
    EXPECT_EQ(namesOf(thirtySeven), (std::vector<std::string>{"H10304", "H10302", "MDI37", "P10004",
                                                              "H10320", "HGen37"}));
    EXPECT_EQ(thirtySeven.readings.passing, 3U);

    // Nothing to check: a possible format, no probable one.
    const WiegandReport unchecked = DecodeWiegand({32, 0x12345678}, std::nullopt);
    EXPECT_EQ(unchecked.readings.Probable(), nullptr);
    ASSERT_NE(unchecked.readings.Possible(), nullptr);
    EXPECT_EQ(unchecked.Likeliest(), unchecked.readings.Possible());

    // A wrong parity bit: none, and the read is doubtful.
    const WiegandReport wrong = DecodeWiegand({26, Example.bits ^ 1U}, std::nullopt);
    EXPECT_EQ(wrong.Likeliest(), nullptr);
    EXPECT_TRUE(wrong.Doubtful());
    EXPECT_FALSE(DecodeWiegand(Example, std::nullopt).Doubtful());
}

// One report reused for reads of different lengths keeps no reading of an
// earlier read, and one format alone (--format-carte) gives one reading.
TEST(DecodeWiegand, AReusedReportHoldsOnlyTheLastRead) {
    const decoding::FormatCatalogue& catalogue = decoding::FormatCatalogue::BuiltIn();
    WiegandReport report;
    DecodeWiegand(catalogue, {37, 1}, std::nullopt, report);
    DecodeWiegand(catalogue, Example, std::nullopt, report);
    EXPECT_EQ(report.readings.ranked.size(), 2U);
    DecodeWiegandWith(catalogue, *catalogue.Find("ind26"), Example, std::nullopt, report);
    ASSERT_EQ(report.readings.ranked.size(), 1U);
    EXPECT_EQ(report.FormatOf(*report.readings.Probable()).name, "ind26");
    DecodeWiegandWith(catalogue, *catalogue.Find("H10301"), {26, Example.bits ^ 1U}, std::nullopt,
                      report);
    EXPECT_EQ(report.Likeliest(), nullptr);
}

// A table's one line shows the likeliest format, or the one asked for with
// --format-carte whatever its checks say; without it a failing format is not
// put forward, and nothing of an earlier read stays.
TEST(DecodeWiegand, TheFormatAskedForIsFeaturedEvenWhenItsCheckFails) {
    const decoding::FormatCatalogue& catalogue = decoding::FormatCatalogue::BuiltIn();
    const decoding::Frame wrongParity{26, Example.bits ^ 1U};
    WiegandReport report;
    DecodeWiegandWith(catalogue, *catalogue.Find("H10301"), wrongParity, std::nullopt, report);
    report.builtFor = catalogue.Find("H10301");
    ASSERT_NE(report.Featured(), nullptr);
    EXPECT_EQ(report.FormatOf(*report.Featured()).name, "H10301");
    EXPECT_EQ(report.Featured()->verdict, decoding::Verdict::ChecksFail);
    DecodeWiegand(catalogue, wrongParity, std::nullopt, report);
    EXPECT_EQ(report.Featured(), nullptr);
    EXPECT_FALSE(report.forcedFormat);
    EXPECT_FALSE(report.builtFor.has_value());
    DecodeWiegand(catalogue, Example, std::nullopt, report);
    EXPECT_EQ(report.Featured(), report.Likeliest());
}

// The window's own text functions on the same bytes give the same numbers.
TEST(DecodeWiegand, AgreesWithTheWindowOnRandomFrames) {
    std::mt19937_64 random(11);
    for (int trial = 0; trial < 5000; ++trial) {
        const auto length = static_cast<std::int32_t>(1 + trial % 48);
        const decoding::Frame frame{length, random() & decoding::LowBits(length)};
        const WiegandReport report = DecodeWiegand(frame, std::nullopt);
        decoding::FrameByteTexts texts;
        std::array<std::string, 6> storage;
        for (std::size_t i = 0; i < 6; ++i) {
            storage[i] = std::to_string(report.bytes[i + 1]);
            texts[i] = storage[i];
        }
        const std::string cardBits = decoding::CardBitsOf(decoding::RawBitsOf(texts), length);
        const decoding::WiegandFields window =
            decoding::ExtractFields(cardBits, report.split.NBSC, report.split.NBID);
        ASSERT_EQ(static_cast<decoding::DecodedValue>(report.fields.systemCode), window.SCValue);
        ASSERT_EQ(static_cast<decoding::DecodedValue>(report.fields.cardNumber), window.IDValue);
        if (length >= 2) {
            ASSERT_EQ(report.split.NBSC + report.split.NBID, length - 2);
            ASSERT_EQ(report.split.NBSC, decoding::DefaultHalf(length));
        }
    }
}

TEST(DecodeMagnetic, ShowsTheTrackAsTheWindowDoesAndAsCharacters) {
    const MagneticReport example = DecodeMagnetic({67, 33, 9, 135, 101, 67, 33});
    EXPECT_EQ(example.Content(), "12345678901234");
    EXPECT_EQ(example.Characters(), "12345678901234");
    // Start sentinel ';' (11), separator '=' (13), end sentinel '?' (15).
    const MagneticReport sentinels = DecodeMagnetic({0, 0, 0, 0xF5, 0xD4, 0x32, 0x1B});
    EXPECT_EQ(sentinels.Characters(), ";1234=5?000000");
    EXPECT_EQ(sentinels.Content(), "11123413515000000");
}

TEST(DecodeMagnetic, AgreesWithTheWindowOnRandomBytes) {
    std::mt19937_64 random(5);
    for (int trial = 0; trial < 2000; ++trial) {
        decoding::SevenBytes bytes;
        std::array<std::string, 7> binary;
        std::array<std::string_view, 7> views;
        for (std::size_t i = 0; i < 7; ++i) {
            bytes[i] = static_cast<std::uint8_t>(random());
            binary[i] = decoding::DecToBin(std::to_string(bytes[i]));
            views[i] = binary[i];
        }
        ASSERT_EQ(DecodeMagnetic(bytes).Content(), decoding::TrackContent(views));
    }
}

} // namespace
} // namespace twdecode
