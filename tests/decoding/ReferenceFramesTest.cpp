// Every built-in format held to frames from outside this program: for each
// row of data/card-reference-frames.tsv, encoding the values gives the frame,
// and reading the frame with the format forced gives the values back with
// every check correct. A wrong range in a format row fails here even when the
// row agrees with itself. Rows changed or added after real cards contradicted
// or missed them are also held to those cards' published reads
// (data/card-published-frames.tsv): each read gives the values it was
// published with, every check correct, and where the layout accounts for
// every bit of the card, encoding the values gives the read.
#include "decoding/formats/FormatCatalogue.h"
#include "decoding/formats/FormatEncoder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace decoding {
namespace {

struct ReferenceRow {
    std::size_t line = 0; // in the file, the header being line 1
    std::string format;
    FieldValues values{};
    std::string bits; // first transmitted first
    std::string hex;  // N:hex

    std::string Name() const { return "line " + std::to_string(line) + " (" + format + ")"; }
};

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, '\t')) {
        cells.push_back(cell);
    }
    if (!line.empty() && line.back() == '\t') {
        cells.emplace_back();
    }
    return cells;
}

std::optional<std::uint64_t> Value(const std::string& cell) {
    return cell.empty() ? std::nullopt : std::optional(std::stoull(cell));
}

// The rows of the file; a row that cannot be read fails the test that asks.
std::vector<ReferenceRow> ReadRows() {
    std::ifstream file(TW_REFERENCE_FRAMES);
    EXPECT_TRUE(file.is_open()) << TW_REFERENCE_FRAMES;
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "format\tcode_site\tnumero_carte\tniveau\toem\tlongueur\tbits\thex");
    std::vector<ReferenceRow> rows;
    for (std::size_t number = 2; std::getline(file, line); ++number) {
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() != 8) {
            ADD_FAILURE() << "line " << number << ": " << cells.size() << " cells";
            continue;
        }
        ReferenceRow row;
        row.line = number;
        row.format = cells[0];
        for (const FieldKind kind : AllFieldKinds) {
            row.values[static_cast<std::size_t>(kind)] =
                Value(cells[1 + static_cast<std::size_t>(kind)]);
        }
        EXPECT_EQ(cells[5], std::to_string(cells[6].size())) << row.Name();
        row.bits = cells[6];
        row.hex = cells[7];
        rows.push_back(std::move(row));
    }
    return rows;
}

const std::vector<ReferenceRow>& Rows() {
    static const std::vector<ReferenceRow> rows = ReadRows();
    return rows;
}

const FormatCatalogue& Table() {
    return FormatCatalogue::BuiltIn();
}

std::string HexOf(const Frame& frame) {
    std::ostringstream hex;
    hex << frame.length << ':' << std::uppercase << std::hex << frame.bits;
    return hex.str();
}

TEST(ReferenceFrames, EveryBuiltInFormatHasItsRowsAndEveryRowAFormat) {
    ASSERT_FALSE(Rows().empty());
    std::map<std::size_t, int> rowsOfFormat;
    for (const ReferenceRow& row : Rows()) {
        const std::optional<std::size_t> index = Table().Find(row.format);
        EXPECT_TRUE(index.has_value()) << row.Name() << ": no such format";
        if (index) {
            ++rowsOfFormat[*index];
        }
        // The two spellings of the frame in the file agree.
        EXPECT_EQ(HexOf(FrameOfBits(row.bits)), row.hex) << row.Name();
    }
    for (std::size_t index = 0; index < Table().Formats().size(); ++index) {
        EXPECT_GT(rowsOfFormat[index], 0) << Table().Format(index).name << " has no row";
    }
}

TEST(ReferenceFrames, EncodingTheValuesGivesTheFrame) {
    for (const ReferenceRow& row : Rows()) {
        const std::optional<std::size_t> index = Table().Find(row.format);
        if (!index) {
            continue; // named by the test above
        }
        const CardEncoding encoding = EncodeCard(Table().Format(*index), row.values);
        EXPECT_FALSE(encoding.refusal.has_value())
            << row.Name() << ": "
            << (encoding.refusal ? RefusalText(*encoding.refusal, Table().Format(*index)) : "");
        EXPECT_EQ(BitsOf(encoding.frame), row.bits) << row.Name();
    }
}

TEST(ReferenceFrames, ReadingTheFrameGivesTheValuesWithEveryCheckCorrect) {
    for (const ReferenceRow& row : Rows()) {
        const std::optional<std::size_t> index = Table().Find(row.format);
        if (!index) {
            continue;
        }
        const FormatDefinition& format = Table().Format(*index);
        const FormatReading reading = Table().ReadWith(FrameOfBits(row.bits), *index);
        EXPECT_EQ(reading.verdict, format.HasChecks() ? Verdict::ChecksPass : Verdict::NoChecks)
            << row.Name() << ": wrong check bits 0x" << std::hex << reading.wrongCheckBits
            << ", wrong check bytes 0x" << reading.wrongCheckBytes << ", required bits 0x"
            << reading.failedRequiredBits << std::dec;
        for (const FieldKind kind : AllFieldKinds) {
            EXPECT_EQ(reading.Field(kind), row.values[static_cast<std::size_t>(kind)])
                << row.Name() << ": " << FieldLabel(kind);
        }
    }
}

struct PublishedRead {
    ReferenceRow row;
    bool encodes = false; // every bit of the card is accounted for
    std::string source;
};

std::vector<PublishedRead> ReadPublished() {
    std::ifstream file(TW_PUBLISHED_FRAMES);
    EXPECT_TRUE(file.is_open()) << TW_PUBLISHED_FRAMES;
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(
        line,
        "format\tcode_site\tnumero_carte\tniveau\toem\tlongueur\tbits\thex\tencodage\tsource");
    std::vector<PublishedRead> reads;
    for (std::size_t number = 2; std::getline(file, line); ++number) {
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() != 10 || cells[9].empty()) {
            ADD_FAILURE() << "published line " << number << ": " << cells.size()
                          << " cells, or no source";
            continue;
        }
        PublishedRead read;
        read.row.line = number;
        read.row.format = cells[0];
        for (const FieldKind kind : AllFieldKinds) {
            read.row.values[static_cast<std::size_t>(kind)] =
                Value(cells[1 + static_cast<std::size_t>(kind)]);
        }
        EXPECT_EQ(cells[5], std::to_string(cells[6].size())) << read.row.Name();
        read.row.bits = cells[6];
        read.row.hex = cells[7];
        read.encodes = cells[8] == "oui";
        read.source = cells[9];
        reads.push_back(std::move(read));
    }
    return reads;
}

TEST(PublishedCards, EachReadGivesThePublishedValuesAndEncodesWhereEveryBitIsKnown) {
    const std::vector<PublishedRead> reads = ReadPublished();
    ASSERT_FALSE(reads.empty());
    for (const PublishedRead& read : reads) {
        const ReferenceRow& row = read.row;
        const std::optional<std::size_t> index = Table().Find(row.format);
        ASSERT_TRUE(index.has_value()) << row.Name();
        EXPECT_EQ(HexOf(FrameOfBits(row.bits)), row.hex) << row.Name();
        const FormatDefinition& format = Table().Format(*index);
        const FormatReading reading = Table().ReadWith(FrameOfBits(row.bits), *index);
        EXPECT_EQ(reading.verdict, format.HasChecks() ? Verdict::ChecksPass : Verdict::NoChecks)
            << row.Name() << " (" << read.source << ")";
        for (const FieldKind kind : AllFieldKinds) {
            EXPECT_EQ(reading.Field(kind), row.values[static_cast<std::size_t>(kind)])
                << row.Name() << ": " << FieldLabel(kind);
        }
        if (read.encodes) {
            EXPECT_EQ(BitsOf(EncodeCard(format, row.values).frame), row.bits) << row.Name();
        }
    }
}

} // namespace
} // namespace decoding
