// A printed number against a read: the formats that give it, the frame's
// data bits as one number, the wiring fault that explains it, and where the
// card number's bits lie when nothing does.
#include "decoding/printed/PrintedMatch.h"

#include "decoding/formats/FormatCatalogue.h"
#include "decoding/formats/FormatEncoder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace decoding {
namespace {

const FormatCatalogue& Table() {
    return FormatCatalogue::BuiltIn();
}

Frame Encoded(std::string_view format, std::uint64_t site, std::uint64_t card) {
    const auto index = Table().Find(format);
    EXPECT_TRUE(index.has_value()) << format;
    FieldValues values{};
    values[static_cast<std::size_t>(FieldKind::SiteCode)] = site;
    values[static_cast<std::size_t>(FieldKind::CardNumber)] = card;
    const CardEncoding encoding = EncodeCard(Table().Format(index.value_or(0)), values);
    EXPECT_FALSE(encoding.refusal.has_value()) << format;
    return encoding.frame;
}

PrintedNumber Printed(std::string_view text) {
    const auto printed = ParsePrintedNumber(text);
    EXPECT_TRUE(printed.has_value()) << text;
    return printed.value_or(PrintedNumber{});
}

std::vector<std::string> FormatNames(const PrintedMatch& match) {
    std::vector<std::string> names;
    for (const PrintedReading& reading : match.readings) {
        names.push_back(reading.format ? Table().Format(*reading.format).name : "données");
    }
    return names;
}

TEST(PrintedMatch, NamesEveryFormatThatGivesTheNumberInEachPrintedForm) {
    const Frame h10301 = Encoded("H10301", 123, 4567);
    const struct {
        const char* what;
        Frame read;
        std::string printed;
        std::vector<std::string> formats;
    } cases[] = {
        {"site and card", h10301, "123/4567", {"H10301"}},
        {"card alone", h10301, "4567", {"H10301"}},
        {"card with a leading zero", h10301, "04567", {"H10301"}},
        {"separated by a space", h10301, "123 4567", {"H10301"}},
        {"the generic split's 26-bit format reads another number", h10301, "1969/471", {"ind26"}},
        {"a badge list's site with a leading zero",
         Encoded("H10301", 77, 30211),
         "077,30211",
         {"H10301"}},
        {"site code 0: every 37-bit format with the card number at the end gives it, and so "
         "do the data bits",
         Encoded("H10304", 0, 4567),
         "4567",
         {"H10304", "H10302", "MDI37", "données"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintedMatch match = MatchPrinted(Table(), c.read, Printed(c.printed));
        EXPECT_TRUE(match.AsRead());
        EXPECT_EQ(FormatNames(match), c.formats);
        EXPECT_TRUE(match.numberBits.empty());
    }
}

TEST(PrintedMatch, ReadsTheLongNumberAsTheDataBits) {
    const struct {
        const char* what;
        Frame read;
        std::string printed;
        std::int32_t dataBits;
    } cases[] = {
        {"24 data bits of H10301 123/4567", Encoded("H10301", 123, 4567), "8065495", 24},
        {"32 data bits of H10306 1234/56789", Encoded("H10306", 1234, 56789), "0080928213", 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintedMatch match = MatchPrinted(Table(), c.read, Printed(c.printed));
        ASSERT_EQ(match.readings.size(), 1U);
        const PrintedReading& reading = match.readings.front();
        EXPECT_FALSE(reading.format.has_value());
        EXPECT_FALSE(reading.fault.has_value());
        EXPECT_EQ(reading.DataBits(), c.dataBits);
    }
}

// What a fault makes of the frame a card sends, written here from the
// fault's description, apart from the code that undoes it.
Frame Through(const Frame& sent, WiringFault fault, std::int32_t bits) {
    const std::uint64_t noise = LowBits(bits) & 0b101;
    switch (fault) {
    case WiringFault::SwappedWires:
        return {sent.length, ~sent.bits & LowBits(sent.length)};
    case WiringFault::ReversedBits: {
        std::uint64_t reversed = 0;
        for (std::int32_t position = sent.length; position >= 1; --position) {
            reversed = reversed << 1 | (BitAt(sent, position) ? 1U : 0U);
        }
        return {sent.length, reversed};
    }
    case WiringFault::ReversedBytes: {
        const std::int32_t bytes = (sent.length + 7) / 8;
        std::uint64_t reversed = 0;
        for (std::int32_t i = 0; i < bytes; ++i) {
            reversed = reversed << 8 | ((sent.bits >> (8 * i)) & 0xFF);
        }
        return {8 * bytes, reversed};
    }
    case WiringFault::MissingAtStart:
        return {sent.length - bits, sent.bits & LowBits(sent.length - bits)};
    case WiringFault::MissingAtEnd:
        return {sent.length - bits, sent.bits >> bits};
    case WiringFault::ExtraAtStart:
        return {sent.length + bits, noise << sent.length | sent.bits};
    case WiringFault::ExtraAtEnd:
        return {sent.length + bits, sent.bits << bits | noise};
    }
    return sent;
}

TEST(PrintedMatch, TheSameCardThroughEachFaultIsExplainedByThatFault) {
    const struct {
        WiringFault fault;
        std::int32_t bits;
    } faults[] = {
        {WiringFault::SwappedWires, 0},   {WiringFault::ReversedBits, 0},
        {WiringFault::ReversedBytes, 0},  {WiringFault::MissingAtStart, 1},
        {WiringFault::MissingAtStart, 3}, {WiringFault::MissingAtEnd, 1},
        {WiringFault::MissingAtEnd, 2},   {WiringFault::ExtraAtStart, 1},
        {WiringFault::ExtraAtStart, 2},   {WiringFault::ExtraAtEnd, 1},
        {WiringFault::ExtraAtEnd, 3},
    };
    for (const std::string format : {"H10301", "C1000-35", "H10304"}) {
        const Frame card = Encoded(format, 123, 4567);
        for (const auto& f : faults) {
            const FaultCase fault{f.fault, f.bits};
            SCOPED_TRACE(format + " " + FaultCondition(fault));
            const PrintedMatch match =
                MatchPrinted(Table(), Through(card, f.fault, f.bits), Printed("123/4567"));
            ASSERT_TRUE(match.Explained());
            EXPECT_FALSE(match.AsRead());
            const PrintedReading& first = match.readings.front();
            EXPECT_EQ(first.fault, fault);
            EXPECT_EQ(FormatNames(match).front(), format);
            EXPECT_EQ(first.siteCode, 123U);
            EXPECT_EQ(first.cardNumber, 4567U);
            EXPECT_EQ(first.sent, card);
        }
    }
}

// The first fault that explains the number is the one given: the wiring
// faults come first, then every fault of one bit lost or added before any of
// two, and of two before any of three; each case once.
TEST(PrintedMatch, FaultsAreTriedTheLikeliestFirst) {
    const std::span<const FaultCase> cases = FaultCasesToTry();
    ASSERT_EQ(cases.size(), 15U);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const bool wiring = cases[i].fault == WiringFault::SwappedWires ||
                            cases[i].fault == WiringFault::ReversedBits ||
                            cases[i].fault == WiringFault::ReversedBytes;
        EXPECT_EQ(cases[i].bits, wiring ? 0 : static_cast<std::int32_t>(i + 1) / 4) << i;
        EXPECT_EQ(wiring, i < 3) << i;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(cases[i] == cases[j]) << i << " " << j;
        }
    }
    // An H10301 card without its last bit: 4567 is also what ind27 gives if
    // two bits were lost at the start; the one lost bit comes first.
    const Frame card = Encoded("H10301", 0, 4567);
    const PrintedMatch match =
        MatchPrinted(Table(), Through(card, WiringFault::MissingAtEnd, 1), Printed("4567"));
    ASSERT_TRUE(match.Explained());
    ASSERT_GE(match.readings.size(), 2U);
    EXPECT_EQ(match.readings.front().fault, (FaultCase{WiringFault::MissingAtEnd, 1}));
    EXPECT_EQ(FormatNames(match).front(), "H10301");
    EXPECT_EQ(match.readings.back().fault, (FaultCase{WiringFault::MissingAtStart, 2}));
    EXPECT_EQ(FormatNames(match).back(), "ind27");
}

// The bytes of a card of whole bytes (32 and 48 bits) reversed: every byte
// is a byte of the frame, none of them partly padding.
TEST(PrintedMatch, ReversedBytesOfACardOfWholeBytes) {
    for (const std::string format : {"WIE32", "C1000-48"}) {
        SCOPED_TRACE(format);
        const Frame card = Encoded(format, 123, 4567);
        const Frame read = Through(card, WiringFault::ReversedBytes, 0);
        EXPECT_EQ(read.length, card.length);
        const PrintedMatch match = MatchPrinted(Table(), read, Printed("123/4567"));
        ASSERT_TRUE(match.Explained());
        EXPECT_EQ(match.readings.front().fault, (FaultCase{WiringFault::ReversedBytes, 0}));
        // Shorter lengths are tried too (ind29 reads the value's low bits
        // as well): the card itself is among them.
        const auto found = std::find_if(
            match.readings.begin(), match.readings.end(), [&](const PrintedReading& reading) {
                return reading.format == Table().Find(format) && reading.sent == card;
            });
        ASSERT_NE(found, match.readings.end());
        EXPECT_EQ(found->fault, (FaultCase{WiringFault::ReversedBytes, 0}));
    }
}

TEST(PrintedMatch, ANumberNothingExplainsIsLookedForInTheFrame) {
    const Frame read = Encoded("H10301", 123, 4567);
    // The card number 4567 (13 bits) ends the 16-bit field at bit 25.
    const PrintedMatch elsewhere = MatchPrinted(Table(), read, Printed("999/4567"));
    EXPECT_FALSE(elsewhere.Explained());
    EXPECT_EQ(elsewhere.numberBits, (std::vector<PositionSpan>{{13, 25}}));

    const PrintedMatch nowhere = MatchPrinted(Table(), read, Printed("123/54321"));
    EXPECT_FALSE(nowhere.Explained());
    EXPECT_TRUE(nowhere.numberBits.empty());
    EXPECT_TRUE(nowhere.failingFormats.empty());
}

TEST(PrintedMatch, AFormatWhoseChecksFailGivesNoNumberButIsNamedWhenNothingElseDoes) {
    const Frame card = Encoded("H10301", 123, 4567);
    const Frame lastBitFlipped{card.length, card.bits ^ 1U};
    const PrintedMatch match = MatchPrinted(Table(), lastBitFlipped, Printed("123/4567"));
    EXPECT_FALSE(match.Explained());
    ASSERT_EQ(match.failingFormats.size(), 1U);
    EXPECT_EQ(Table().Format(match.failingFormats.front()).name, "H10301");
    EXPECT_EQ(match.numberBits, (std::vector<PositionSpan>{{13, 25}}));
}

} // namespace
} // namespace decoding
