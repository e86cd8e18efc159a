// What the encoder makes, the decoder reads back: for every format and every
// standard length, with the extreme and random values, in every input form,
// both in process and through the program itself.
#include "ProgramRun.h"
#include "ReadParser.h"
#include "ReadReport.h"
#include "ReadText.h"
#include "decoding/CardFormat.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace twdecode {
namespace {

struct Card {
    std::string target; // what follows --encoder
    decoding::CardFormat format;
};

std::vector<Card> EveryFormat() {
    std::vector<Card> cards;
    for (const decoding::CardFormat& format : decoding::KnownFormats()) {
        cards.push_back({std::string(format.name), format});
    }
    for (std::int32_t length = 3; length <= decoding::LargestFrameLength; ++length) {
        cards.push_back({std::to_string(length),
                         decoding::StandardFormat(length, decoding::DefaultSplit(length).NBSC)});
    }
    return cards;
}

TEST(EncodeDecode, EveryEncodedCardDecodesToItsValuesWithCorrectParity) {
    std::mt19937_64 random(2026);
    for (const Card& card : EveryFormat()) {
        SCOPED_TRACE(card.target);
        const std::uint64_t largestFacility = decoding::LargestValue(card.format.facility);
        const std::uint64_t largestCard = decoding::LargestValue(card.format.cardNumber);
        for (int trial = 0; trial < 300; ++trial) {
            const std::uint64_t facility = trial == 0   ? 0
                                           : trial == 1 ? largestFacility
                                                        : random() % (largestFacility + 1);
            const std::uint64_t cardNumber = trial == 0   ? 0
                                             : trial == 1 ? largestCard
                                                          : random() % (largestCard + 1);
            const decoding::Encoding encoding = decoding::Encode(card.format, facility, cardNumber);
            ASSERT_EQ(encoding.fault, decoding::EncodingFault::None);
            const auto form = static_cast<ReadForm>(trial % 3);
            CardRead read;
            std::string fault;
            ASSERT_EQ(ParseLine(ReadText(encoding.frame, form), Job::Wiegand, read, fault),
                      LineKind::Read)
                << fault;
            const WiegandReport report = DecodeWiegand(read.frame, std::nullopt);
            if (card.format.name.empty()) {
                ASSERT_TRUE(report.parity.Correct());
                ASSERT_EQ(report.fields.systemCode, facility);
                ASSERT_EQ(report.fields.cardNumber, cardNumber);
                continue;
            }
            bool found = false;
            for (const decoding::FormatReading& reading : report.readings.ranked) {
                if (report.FormatOf(reading).name == card.format.name) {
                    found = true;
                    ASSERT_EQ(reading.verdict, decoding::Verdict::ChecksPass);
                    if (card.format.facility.Present()) {
                        ASSERT_EQ(reading.Field(decoding::FieldKind::SiteCode), facility);
                    }
                    ASSERT_EQ(reading.Field(decoding::FieldKind::CardNumber), cardNumber);
                }
            }
            ASSERT_TRUE(found);
        }
    }
}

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
        if (card.format.name.empty() && card.format.length % 7 != 0) {
            continue; // a few standard lengths are enough here
        }
        const std::uint64_t facility =
            random() % (decoding::LargestValue(card.format.facility) + 1);
        const std::uint64_t cardNumber =
            random() % (decoding::LargestValue(card.format.cardNumber) + 1);
        std::vector<std::string> arguments = {"--encoder",      card.target,
                                              "--numero-carte", std::to_string(cardNumber),
                                              "--format",       "tsv"};
        if (card.format.facility.Present()) {
            arguments.insert(arguments.end(), {"--code-systeme", std::to_string(facility)});
        }
        const testing::ProgramResult encoded = testing::RunTwdecode(arguments);
        ASSERT_EQ(encoded.status, 0) << encoded.err;
        reads += Split(Split(encoded.out, '\n').at(1), '\t').at(6) + "\n"; // octets
        expected.push_back({card, {facility, cardNumber}});
    }
    // One line per read and candidate format: each read's lines share its
    // line number.
    const testing::ProgramResult decoded =
        testing::RunTwdecode({"--format", "tsv", "--tous-formats"}, reads);
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    const std::vector<std::string> lines = Split(decoded.out, '\n');
    std::map<std::size_t, std::vector<std::vector<std::string>>> rowsOfRead;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> columns = Split(lines[i], '\t');
        rowsOfRead[std::stoul(columns.at(1))].push_back(std::move(columns));
    }
    ASSERT_EQ(rowsOfRead.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [card, values] = expected[i];
        SCOPED_TRACE(card.target);
        const auto& rows = rowsOfRead[i + 1];
        if (card.format.name.empty()) {
            EXPECT_EQ(rows.at(0)[8], std::to_string(values.first));
            EXPECT_EQ(rows.at(0)[9], std::to_string(values.second));
            EXPECT_EQ(rows.at(0)[10], "correcte");
            continue;
        }
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& columns) {
            return columns.at(12) == card.target;
        });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ((*row)[15], "corrects");
        EXPECT_EQ((*row)[16], card.format.facility.Present() ? std::to_string(values.first) : "");
        EXPECT_EQ((*row)[17], std::to_string(values.second));
    }
}

} // namespace
} // namespace twdecode
