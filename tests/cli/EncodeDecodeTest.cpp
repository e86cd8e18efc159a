// What the encoder makes, the decoder reads back: for every format and every
// standard length, with the extreme and random values, in every input form,
// both in process and through the program itself.
#include "ProgramRun.h"
#include "ReadText.h"
#include "decoding/formats/FormatCatalogue.h"
#include "decoding/formats/FormatEncoder.h"
#include "decoding/formats/StandardParityFormat.h"
#include "input/ReadParser.h"
#include "run/ReadReport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace twdecode {
namespace {

// A card to encode: a format of the catalogue that takes a code site and a
// card number (or a card number only) and nothing else, or the standard
// parity of a length. `facility` and `card` are the largest values.
struct Card {
    std::string target; // what follows --encoder
    // An index into the catalogue, or empty for the standard parity of `length`.
    std::optional<std::size_t> format;
    std::int32_t length = 0;
    // False also for a code site the format fixes itself: no value may then be given for it.
    bool hasFacility = false;
    std::uint64_t largestFacility = 0;
    std::uint64_t largestCard = 0;

    bool Standard() const { return !format.has_value(); }
};

const decoding::FormatCatalogue& Catalogue() {
    return decoding::FormatCatalogue::BuiltIn();
}

// The standard parity with the window's default split, as --encoder N
// writes it.
decoding::FormatDefinition StandardOf(std::int32_t length) {
    // The decoder is later run without a split of its own, so both sides must use this same
    // default or the two fields would be cut at different places.
    return decoding::StandardParityFormat(length, decoding::DefaultSplit(length).NBSC);
}

// Without a code site the entry stays empty rather than 0, and `facility` is ignored: an absent
// value and a zero are different requests to the encoder.
decoding::FieldValues Values(const Card& card, std::uint64_t facility, std::uint64_t cardNumber) {
    decoding::FieldValues values{};
    if (card.hasFacility) {
        values[static_cast<std::size_t>(decoding::FieldKind::SiteCode)] = facility;
    }
    values[static_cast<std::size_t>(decoding::FieldKind::CardNumber)] = cardNumber;
    return values;
}

std::vector<Card> EveryFormat() {
    std::vector<Card> cards;
    for (std::size_t index = 0; index < Catalogue().Formats().size(); ++index) {
        const decoding::FormatDefinition& format = Catalogue().Format(index);
        const decoding::FieldLayout& site = format.Field(decoding::FieldKind::SiteCode);
        const decoding::FieldLayout& card = format.Field(decoding::FieldKind::CardNumber);
        Card entry{format.name,
                   index,
                   format.length,
                   site.Present() && !site.fixedValue,
                   site.Present() ? site.Largest() : 0,
                   card.Largest()};
        // S12906b's one code site and H10320's BCD digits have tests of
        // their own.
        if (decoding::TakesExactly(format, Values(entry, 0, 0)) && !card.bcd && !site.fixedValue) {
            // Zero fits any plain numeric field, so asking with 0 and 0 tests which fields the
            // format wants, not their ranges. A format that needs a further field is left out
            // here.
            cards.push_back(entry);
        }
    }
    // The standard lengths stop at the widest frame the seven-byte form can carry, so each of them
    // can be written in all the forms the test uses.
    for (std::int32_t length = 3; length <= decoding::WidestSevenByteFrame; ++length) {
        const decoding::FormatDefinition standard = StandardOf(length);
        const decoding::FieldLayout& system = standard.Field(decoding::FieldKind::SiteCode);
        cards.push_back({std::to_string(length), std::nullopt, length, system.Present(),
                         system.Largest(),
                         standard.Field(decoding::FieldKind::CardNumber).Largest()});
    }
    return cards;
}

decoding::Frame Encoded(const Card& card, std::uint64_t facility, std::uint64_t cardNumber) {
    const decoding::CardEncoding encoding = decoding::EncodeCard(
        card.Standard() ? StandardOf(card.length) : Catalogue().Format(*card.format),
        Values(card, facility, cardNumber));
    // EXPECT and not ASSERT, because the function returns a value; on a refusal the frame still
    // goes back and the caller's checks follow.
    EXPECT_FALSE(encoding.refusal.has_value());
    return encoding.frame;
}

TEST(EncodeDecode, EveryEncodedCardDecodesToItsValuesWithCorrectParity) {
    std::mt19937_64 random(2026);
    for (const Card& card : EveryFormat()) {
        SCOPED_TRACE(card.target);
        for (int trial = 0; trial < 300; ++trial) {
            // Trial 0 sets both values to 0 and trial 1 both to their largest; the rest are
            // random. The modulus is the largest value plus one (256 for 8 bits), so a field must
            // be narrower than 64 bits or it would wrap to 0.
            const std::uint64_t facility = trial == 0   ? 0
                                           : trial == 1 ? card.largestFacility
                                                        : random() % (card.largestFacility + 1);
            const std::uint64_t cardNumber = trial == 0   ? 0
                                             : trial == 1 ? card.largestCard
                                                          : random() % (card.largestCard + 1);
            const decoding::Frame frame = Encoded(card, facility, cardNumber);
            // The trial number turns through the three read forms, which relies on ReadForm
            // counting from 0 to 2. A frame too long for seven bytes goes in hex only.
            const auto form = card.length > decoding::WidestSevenByteFrame
                                  ? ReadForm::Hex
                                  : static_cast<ReadForm>(trial % 3);
            CardRead read;
            std::string fault;
            ASSERT_EQ(ParseLine(ReadText(frame, form), Job::Wiegand, read, fault), LineKind::Read)
                << fault;
            const WiegandReport report = DecodeWiegand(read.frame, std::nullopt);
            if (card.Standard()) {
                ASSERT_TRUE(report.parity.Correct());
                ASSERT_EQ(report.fields.systemCode, facility);
                ASSERT_EQ(report.fields.cardNumber, cardNumber);
                continue;
            }
            // Several formats can share a length and fit the same frame, so the test asks only
            // that the right one is among the readings with its values, not that it ranks first.
            bool found = false;
            for (const decoding::FormatReading& reading : report.readings.ranked) {
                if (report.FormatOf(reading).name == card.target) {
                    found = true;
                    ASSERT_NE(reading.verdict, decoding::Verdict::ChecksFail);
                    if (card.hasFacility) {
                        ASSERT_EQ(reading.Field(decoding::FieldKind::SiteCode), facility);
                    }
                    ASSERT_EQ(reading.Field(decoding::FieldKind::CardNumber), cardNumber);
                }
            }
            ASSERT_TRUE(found);
        }
    }
}

// Empty parts between two separators are kept, so column numbers hold when a cell is empty. A
// separator at the end adds no part: "a,,b," gives a, empty, b, and a final newline gives no extra
// row.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        parts.push_back(part);
    }
    return parts;
}

// Through the program: each format's encoding, decoded by a second run.
TEST(EncodeDecode, ThroughTheProgram) {
    std::mt19937_64 random(15);
    std::string reads;
    std::vector<std::pair<Card, std::pair<std::uint64_t, std::uint64_t>>> expected;
    for (const Card& card : EveryFormat()) {
        if (card.Standard() && card.length % 7 != 0) {
            continue; // a few standard lengths are enough here
        }
        const std::uint64_t facility = random() % (card.largestFacility + 1);
        const std::uint64_t cardNumber = random() % (card.largestCard + 1);
        std::vector<std::string> arguments = {"--encoder",      card.target,
                                              "--numero-carte", std::to_string(cardNumber),
                                              "--format",       "tsv"};
        // The option is left out for a format that takes no code site, as the in-process test
        // leaves that entry empty.
        if (card.hasFacility) {
            arguments.insert(arguments.end(), {"--code-systeme", std::to_string(facility)});
        }
        const testing::ProgramResult encoded = testing::RunTwdecode(arguments);
        ASSERT_EQ(encoded.status, 0) << encoded.err;
        // The hex form: the seven bytes hold 48 bits at most.
        reads += std::to_string(card.length) + ":" +
                 Split(Split(encoded.out, '\n').at(1), '\t').at(5) + "\n";
        // Kept in step with `reads`: entry i here is input line i + 1, which is how the rows find
        // their card below.
        expected.push_back({card, {facility, cardNumber}});
    }
    // One line per read and candidate format: each read's lines share its
    // line number.
    const testing::ProgramResult decoded =
        testing::RunTwdecode({"--format", "tsv", "--tous-formats"}, reads);
    // All the reads go through one decoding run, so the line number is what tells their rows
    // apart.
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    const std::vector<std::string> lines = Split(decoded.out, '\n');
    std::map<std::size_t, std::vector<std::vector<std::string>>> rowsOfRead;
    // Starts at 1 to skip the header. Column 1 holds the input line number, and the rows of one
    // read gather under it.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> columns = Split(lines[i], '\t');
        rowsOfRead[std::stoul(columns.at(1))].push_back(std::move(columns));
    }
    ASSERT_EQ(rowsOfRead.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [card, values] = expected[i];
        SCOPED_TRACE(card.target);
        const auto& rows = rowsOfRead[i + 1];
        // The standard parity columns (8 to 10) describe the read and not a candidate format, so
        // its first row is enough.
        if (card.Standard()) {
            EXPECT_EQ(rows.at(0)[8], std::to_string(values.first));
            EXPECT_EQ(rows.at(0)[9], std::to_string(values.second));
            EXPECT_EQ(rows.at(0)[10], "correcte");
            continue;
        }
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& columns) {
            return columns.at(12) == card.target;
        });
        ASSERT_NE(row, rows.end());
        // Compared with "incorrects" rather than asked to be "corrects", in line with the
        // in-process test, which refuses only ChecksFail. A format without a code site leaves its
        // cell empty, not 0.
        EXPECT_NE((*row)[15], "incorrects");
        EXPECT_EQ((*row)[16], card.hasFacility ? std::to_string(values.first) : "");
        EXPECT_EQ((*row)[17], std::to_string(values.second));
    }
}

// Of a frame too long for seven bytes, the encoder and the decoder say the
// same thing, in the same words.
TEST(EncodeDecode, BothSayAFrameOfMoreThan48BitsHasNoSevenBytes) {
    const testing::ProgramResult encoded =
        testing::RunTwdecode({"--encoder", "Avig56", "--code-site", "1", "--numero-carte", "5"});
    const testing::ProgramResult decoded = testing::RunTwdecode({"56:8000080000000B"});
    const std::string line = "  Sept octets          sans objet (plus de 48 bits)\n";
    EXPECT_NE(encoded.out.find(line), std::string::npos) << encoded.out;
    EXPECT_NE(decoded.out.find(line), std::string::npos) << decoded.out;
}

} // namespace
} // namespace twdecode
