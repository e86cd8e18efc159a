// EM4100 IDs and 13.56 MHz UIDs: how they are typed, how cards print them and
// what each kind of Wiegand reader sends, held to reads published with the
// card they came from.
#include "decoding/printed/ChipIdentifier.h"

#include "decoding/formats/FormatCatalogue.h"
#include "decoding/printed/PrintedIdentifier.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace decoding {
namespace {

const StandardParities& Parities() {
    return FormatCatalogue::BuiltIn().Standard();
}

TEST(ChipIdentifier, ReadsEmIdsAndUidsInTheFormsToolsPrint) {
    const struct {
        const char* text;
        std::optional<ChipIdentifier> em;
        std::optional<ChipIdentifier> uid;
    } cases[] = {
        {"1A2B3C4D5E", ChipIdentifier{ChipKind::Em4100, 5, 0x1A2B3C4D5E}, std::nullopt},
        {" 0x0a004d7603 ", ChipIdentifier{ChipKind::Em4100, 5, 0x0A004D7603}, std::nullopt},
        {"04A23BC1", std::nullopt, ChipIdentifier{ChipKind::Uid, 4, 0x04A23BC1}},
        {"04:A2:3B:C1", std::nullopt, ChipIdentifier{ChipKind::Uid, 4, 0x04A23BC1}},
        {"04 af 68 da c8 5a 80", std::nullopt, ChipIdentifier{ChipKind::Uid, 7, 0x04AF68DAC85A80}},
        {"04-AF-68-DA-C8-5A-80", std::nullopt, ChipIdentifier{ChipKind::Uid, 7, 0x04AF68DAC85A80}},
        // Neither: five bytes are no UID, eleven digits no EM ID, a
        // separator must stand between two bytes.
        {"04:A2:3B:C1:5A", std::nullopt, std::nullopt},
        {"1A2B3C4D5E6", std::nullopt, std::nullopt},
        {"04:A2:3B:C1:", std::nullopt, std::nullopt},
        {"04::A2:3B:C1", std::nullopt, std::nullopt},
        {"G4A23BC1", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseEm4100Id(c.text), c.em);
        EXPECT_EQ(ParseCardUid(c.text), c.uid);
    }
}

// One card's three printed numbers: "W: 077,30211", "S: 0A004D7603", "A:
// 0042954749443" (paulo-raca/YetAnotherArduinoWiegandLibrary issue #8);
// and the worked example of the ten digits.
TEST(ChipIdentifier, PrintsAnEmIdAsCardsDo) {
    const struct {
        const char* id;
        Em4100Printings printed;
    } cases[] = {
        {"0A004D7603", {"0005076483", "077,30211", "05076483", "0042954749443"}},
        {"1A2B3C4D5E", {"0725372254", "060,19806", "03951966", "0112394521950"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Em4100Printings printed = PrintingsOf(*ParseEm4100Id(c.id));
        EXPECT_EQ(printed.tenDigits, c.printed.tenDigits);
        EXPECT_EQ(printed.threePlusFive, c.printed.threePlusFive);
        EXPECT_EQ(printed.low24, c.printed.low24);
        EXPECT_EQ(printed.fortyBits, c.printed.fortyBits);
    }
}

struct Sent {
    WiegandOutput output;
    bool reversed;
    std::uint64_t data;
    Frame frame;

    friend bool operator==(const Sent&, const Sent&) = default;
};

std::vector<Sent> SentFor(const ChipIdentifier& id) {
    std::vector<Sent> sent;
    for (const ReaderFrame& frame : FramesReadersSend(Parities(), id)) {
        sent.push_back({frame.output, frame.reversedBytes, frame.data, frame.frame});
    }
    return sent;
}

TEST(ChipIdentifier, SaysWhatEachReaderSends) {
    // An EM ID: the low 24 bits with parity, the 32 bits with parity.
    EXPECT_EQ(SentFor(*ParseEm4100Id("1A2B3C4D5E")),
              (std::vector<Sent>{{WiegandOutput::W26, false, 0x3C4D5E, {26, 0x2789ABD}},
                                 {WiegandOutput::W34, false, 0x2B3C4D5E, {34, 0x056789ABC}}}));
    // Published: UID AA:3F:9B:1A gave 9B3FAA from a 26-bit reader; UID
    // 1EA68671 gave 7186A61E from a 34-bit one; UID A4DCCC1D came whole from
    // a 32-bit one (monkeyboard/Wiegand-Protocol-Library-for-Arduino issues
    // #54, #56, #58).
    const std::vector<Sent> mifare = SentFor(*ParseCardUid("AA:3F:9B:1A"));
    ASSERT_EQ(mifare.size(), 6U);
    EXPECT_EQ(mifare[1].data, 0x9B3FAAU);
    EXPECT_TRUE(mifare[1].reversed);
    EXPECT_EQ(mifare[0].data, 0xAA3F9BU);
    const std::vector<Sent> w34 = SentFor(*ParseCardUid("1EA68671"));
    EXPECT_EQ(w34[3], (Sent{WiegandOutput::W34, true, 0x7186A61E, {34, 0x2E30D4C3D}}));
    const std::vector<Sent> w32 = SentFor(*ParseCardUid("A4DCCC1D"));
    EXPECT_EQ(w32[4], (Sent{WiegandOutput::W32, false, 0xA4DCCC1D, {32, 0xA4DCCC1D}}));
    // A 7-byte UID: its first three bytes (04:AF:68 gave 68AF04, issue #54).
    EXPECT_EQ(SentFor(*ParseCardUid("04:AF:68:DA:C8:5A:80"))[1].data, 0x68AF04U);
}

// What the other readings of a printed text find in a read; every frame
// here is one a reader sends for the identifier.
TEST(PrintedIdentifier, FindsTheIdentifierWholeOrCutInEitherOrderAndTheHexDigits) {
    using Source = IdentifierReading::Source;
    const struct {
        const char* printed;
        Frame read;
        Source source;
        bool reversed;
        std::int32_t cutTo;
        bool noParity;
    } cases[] = {
        {"AA:3F:9B:1A", {26, 0x3367F55}, Source::Chip, true, 24, false},
        {"AA:3F:9B:1A", {34, 0x035367F55}, Source::Chip, true, 0, false},
        // 24 bits of the UID under zeros in a 34-bit frame (monkeyboard
        // issue #59: the desk reader's 4DE2D147 as 00D1E24D).
        {"4DE2D147", {34, 0x001A3C49B}, Source::Chip, true, 24, false},
        {"AA:3F:9B:1A", {32, 0xAA3F9B1A}, Source::Chip, false, 0, true},
        {"2856295194", {32, 0x1A9B3FAA}, Source::Chip, true, 0, true},
        {"1A2B3C4D5E", {26, 0x2789ABD}, Source::Chip, false, 24, false},
        {"1A2B3C4D5E", {34, 0x056789ABC}, Source::Chip, false, 32, false},
        {"0725372254", {26, 0x2789ABD}, Source::Chip, false, 24, false},
        {"11D7", {26, 0x2F623AE}, Source::Hexadecimal, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        const std::vector<IdentifierReading> found =
            MatchIdentifier(FormatCatalogue::BuiltIn(), c.read, OtherReadingsOf(c.printed));
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front().source, c.source);
        EXPECT_EQ(found.front().reversedBytes, c.reversed);
        EXPECT_EQ(found.front().cutTo, c.cutTo);
        EXPECT_EQ(found.front().noParity, c.noParity);
    }
    // Zeros alone are no cut identifier.
    EXPECT_TRUE(MatchIdentifier(FormatCatalogue::BuiltIn(), {34, 0x1}, OtherReadingsOf("000000AA"))
                    .empty());
    // An EM ID is never reversed: its bytes backwards are not it.
    EXPECT_TRUE(MatchIdentifier(FormatCatalogue::BuiltIn(), {34, 0x2BC9A7857},
                                OtherReadingsOf("1A2B3C4D5E"))
                    .empty());
}

} // namespace
} // namespace decoding
