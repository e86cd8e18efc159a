// Reads that technicians and hobbyists published with what their card
// really was (tests/cli/data/lectures-publiees.tsv, each with its source),
// played through the program with the command a technician types first:
// the line as the tool printed it, as one argument.
#include "ProgramRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace twdecode::testing {
namespace {

struct PublishedRead {
    std::string family;
    std::string options;
    std::string line;
    std::vector<std::string> expected;
    bool answered = false; // the first command gives the card
    std::string card;
    std::string source;
};

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;) {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::vector<PublishedRead> PublishedReads() {
    std::ifstream table(TW_SOURCE_DIR "/tests/cli/data/lectures-publiees.tsv");
    std::vector<PublishedRead> reads;
    bool header = true;
    for (std::string row; std::getline(table, row);) {
        if (row.starts_with('#')) {
            continue;
        }
        if (header) {
            header = false;
            continue;
        }
        const std::vector<std::string> cells = Split(row, "\t");
        if (cells.size() != 7) {
            ADD_FAILURE() << "ligne de tableau incomplète : " << row;
            continue;
        }
        reads.push_back({cells[0], cells[1], cells[2], Split(cells[3], " && "), cells[4] == "oui",
                         cells[5], cells[6]});
    }
    return reads;
}

Environment NoColour() {
    Environment environment;
    environment.noColour = true;
    return environment;
}

std::vector<std::string> Arguments(const PublishedRead& read) {
    std::vector<std::string> arguments;
    if (!read.options.empty()) {
        arguments.push_back(read.options);
    }
    arguments.push_back(read.line);
    return arguments;
}

TEST(PublishedReads, EachIsAnsweredAsTheTableSays) {
    const std::vector<PublishedRead> reads = PublishedReads();
    ASSERT_FALSE(reads.empty());
    std::size_t answered = 0;
    for (const PublishedRead& read : reads) {
        SCOPED_TRACE(read.family + " : " + read.line + " (" + read.source + ")");
        EXPECT_FALSE(read.card.empty());
        EXPECT_FALSE(read.source.empty());
        const ProgramResult result = RunTwdecode(Arguments(read), "", NoColour());
        EXPECT_EQ(result.status, 0) << result.err;
        for (const std::string& piece : read.expected) {
            EXPECT_NE(result.out.find(piece), std::string::npos) << piece << "\n" << result.out;
        }
        answered += read.answered ? 1 : 0;
    }
    RecordProperty("lectures", static_cast<int>(reads.size()));
    RecordProperty("repondues", static_cast<int>(answered));
}

// A line that names another kind of data than a Wiegand frame never gets a
// probable format, whatever the frames a reader would send for it read as.
TEST(PublishedReads, DataOfAnotherKindIsNeverGivenAProbableFormat) {
    for (const PublishedRead& read : PublishedReads()) {
        const ProgramResult result = RunTwdecode(Arguments(read), "", NoColour());
        if (result.out.find("pas une trame Wiegand") == std::string::npos) {
            continue;
        }
        SCOPED_TRACE(read.line);
        for (const std::string& line : OutputLines(result.out)) {
            if (line.starts_with("  Format probable")) {
                EXPECT_NE(line.find("aucun"), std::string::npos) << line;
            }
        }
    }
}

// The text between the first two backticks of a table cell.
std::string Quoted(const std::string& cell) {
    const std::size_t open = cell.find('`');
    const std::size_t close = cell.rfind('`');
    return open == std::string::npos || close <= open ? ""
                                                      : cell.substr(open + 1, close - open - 1);
}

// The README's table of what each tool's line gives, run as written.
TEST(PublishedReads, TheReadmeShowsWhatEachToolsLineGives) {
    std::ifstream readme(TW_SOURCE_DIR "/README.md");
    bool inSection = false;
    std::size_t shown = 0;
    for (std::string row; std::getline(readme, row);) {
        if (row.starts_with("#")) {
            inSection = row == "### Ce que lisent les outils";
            continue;
        }
        if (!inSection || !row.starts_with("| ") || row.starts_with("| tool")) {
            continue;
        }
        const std::vector<std::string> cells = Split(row, " | ");
        ASSERT_EQ(cells.size(), 3U) << row;
        const std::string line = Quoted(cells[1]);
        const std::string answer = Quoted(cells[2]);
        SCOPED_TRACE(line);
        const ProgramResult result = RunTwdecode({line}, "", NoColour());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find(answer), std::string::npos) << answer << "\n" << result.out;
        ++shown;
    }
    EXPECT_GT(shown, 0U);
}

} // namespace
} // namespace twdecode::testing
