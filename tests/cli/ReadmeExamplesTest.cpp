// The README's examples of encoding, listing, the site's format files, log
// searches, the printed number, deducing a layout and reading a capture
// (docs/capture-exemple.sr), run as written from the
// top folder, with docs/formats-exemple.toml: the documentation shows what the
// program prints. A line "…" in an example's output stands for any number of
// lines.
#include "ProgramRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace twdecode::testing {
namespace {

struct Example {
    std::vector<std::string> arguments;
    std::vector<std::string> output;
};

std::vector<std::string> Words(const std::string& command) {
    std::vector<std::string> words;
    std::istringstream stream(command);
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

bool Documented(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--encoder" || argument == "--liste-formats" || argument == "--formats" ||
            argument == "--imprime" || argument == "--deduire" || argument == "--chercher" ||
            argument == "docs/capture-exemple.sr" || argument == "--osdp") {
            return true;
        }
    }
    return false;
}

// The examples of the README's shell blocks that encode, list, read a
// format file, match a printed number or deduce a layout.
std::vector<Example> ReadmeExamples() {
    std::ifstream readme(TW_SOURCE_DIR "/README.md");
    const std::string prompt = "$ scripts/twdecode ";
    std::vector<Example> examples;
    bool inShell = false;
    Example* current = nullptr;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("```")) {
            inShell = line == "```sh";
            current = nullptr;
        } else if (inShell && line.starts_with(prompt)) {
            const std::vector<std::string> arguments = Words(line.substr(prompt.size()));
            current =
                Documented(arguments) ? &examples.emplace_back(Example{arguments, {}}) : nullptr;
        } else if (current != nullptr) {
            current->output.push_back(line);
        }
    }
    return examples;
}

bool HoldsAt(const std::vector<std::string>& lines, const std::vector<std::string>& piece,
             std::size_t start) {
    return start + piece.size() <= lines.size() &&
           std::equal(piece.begin(), piece.end(), lines.begin() + start);
}

// The expected lines are pieces between "…" lines: the first starts the
// output, the last ends it, the others are found in order between.
void ExpectMatches(const std::vector<std::string>& expected,
                   const std::vector<std::string>& actual) {
    std::vector<std::vector<std::string>> pieces(1);
    for (const std::string& line : expected) {
        if (line == "…") {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(line);
        }
    }
    if (pieces.size() == 1) {
        EXPECT_EQ(actual, expected);
        return;
    }
    ASSERT_TRUE(HoldsAt(actual, pieces.front(), 0)) << "the output starts otherwise";
    std::size_t at = pieces.front().size();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        while (at < actual.size() && !HoldsAt(actual, pieces[i], at)) {
            ++at;
        }
        ASSERT_TRUE(HoldsAt(actual, pieces[i], at)) << "not found: " << pieces[i].front();
        at += pieces[i].size();
    }
    const std::vector<std::string>& last = pieces.back();
    ASSERT_LE(at + last.size(), actual.size());
    EXPECT_TRUE(HoldsAt(actual, last, actual.size() - last.size())) << "the output ends otherwise";
}

// The working folder while a test runs, given back at its end.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

TEST(ReadmeExamples, EncodingListingAndTheSiteFormatFileShowWhatTheProgramPrints) {
    const std::vector<Example> examples = ReadmeExamples();
    ASSERT_GE(examples.size(), 5U) << "the README's examples were not found";
    const InFolder top(TW_SOURCE_DIR);
    for (const Example& example : examples) {
        std::string command;
        for (const std::string& argument : example.arguments) {
            command += " " + argument;
        }
        SCOPED_TRACE(command);
        const ProgramResult result = RunTwdecode(example.arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        ExpectMatches(example.output, OutputLines(result.out));
    }
}

} // namespace
} // namespace twdecode::testing
