// A whole run over a file with the options set as the command line sets
// them: the search in log lines, keyboard decimals, the split read by read,
// the file's encoding, and what the tables write about odd names and lines.
#include "jobs/BatchRun.h"

#include "ProgramRun.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace twdecode {
namespace {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string WholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Runs the options over a file holding `content`, named `name`.
RunResult RunOnFile(Options options, std::string_view content, std::string_view name = "j.txt",
                    const std::string& path = "") {
    static int runs = 0;
    const std::string stem = "batch" + std::to_string(++runs);
    const std::string input = path.empty() ? testing::TemporaryFile(name, content) : path;
    const std::string outPath = testing::TemporaryFile(stem + ".out", "");
    const std::string errPath = testing::TemporaryFile(stem + ".err", "");
    options.inputs = {{CommandInput::Kind::File, input, 0}};
    RunResult result;
    {
        const int outFd = ::open(outPath.c_str(), O_WRONLY | O_TRUNC);
        const int errFd = ::open(errPath.c_str(), O_WRONLY | O_TRUNC);
        OutputBuffer out(outFd);
        const auto writer = MakeWriter(options.format, options.job, out, false);
        ErrorSink errors(errFd);
        JobIo io{out, errors};
        BatchRun run(options, decoding::FormatCatalogue::BuiltIn(), *writer, io);
        run.All();
        out.Flush();
        result.status = run.ExitStatus();
        ::close(outFd);
        ::close(errFd);
    }
    result.out = WholeFile(outPath);
    result.err = WholeFile(errPath);
    // Messages name the file; tests compare what follows the name.
    for (std::size_t at; (at = result.err.find(input)) != std::string::npos;) {
        result.err.replace(at, input.size(), "F");
    }
    return result;
}

Options Tsv() {
    Options options;
    options.format = OutputFormat::Tsv;
    return options;
}

TEST(BatchRun, TheExampleLogIsSearchedReadByRead) {
    Options options = Tsv();
    options.searchLines = true;
    const RunResult result =
        RunOnFile(options, "", "", std::string(TW_SOURCE_DIR) + "/docs/journal-exemple.txt");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "twdecode : 3 lignes sans lecture\n");
    const std::vector<std::string> lines = testing::OutputLines(result.out);
    // Six reads, each at one length: 200a9dfea's line says 34 bits.
    ASSERT_EQ(lines.size(), 1U + 6U);
    const std::vector<std::string> first = testing::TsvCells(lines[1]);
    EXPECT_EQ(first[1], "2");
    EXPECT_EQ(first[2], "26:2F623AE");
    EXPECT_EQ(first[12], "H10301");
    EXPECT_EQ(first[13], "probable");
    EXPECT_EQ(first.at(22), "2026-12-01 08:14:02 porte 3 lecture … refusée");
    EXPECT_EQ(first.at(24), "ind26");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(testing::TsvCells(lines[i]).size(), 36U) << lines[i];
    }
}

TEST(BatchRun, OneLineWithoutAReadIsCountedInTheSingular) {
    Options options;
    options.searchLines = true;
    const RunResult result = RunOnFile(options, "porte 3 ouverte\n# commentaire\n\n26:2F623AE\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "twdecode : 1 ligne sans lecture\n");
}

TEST(BatchRun, KeyboardDecimalsShowTheirParityAsComputed) {
    Options options = Tsv();
    options.decimal = DecimalReading{26, false};
    const RunResult result = RunOnFile(options, "8065495\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> cells =
        testing::TsvCells(testing::OutputLines(result.out).at(1));
    EXPECT_EQ(cells[5], "2F623AE");
    EXPECT_EQ(cells[10], "calculee");
    options.format = OutputFormat::Text;
    EXPECT_NE(RunOnFile(options, "8065495\n").out.find("Parité standard      calculée\n"),
              std::string::npos);
}

struct SplitRow {
    SplitChoice split;
    std::string reads;
    std::vector<std::string> decodedSplits;
    std::string err;
};

// A split that does not fit a read's data bits would read parity bits as
// data: that read is refused, the others decoded.
TEST(BatchRun, ASplitIsFittedToEachReadOrThatReadRefused) {
    const SplitRow table[] = {
        {{48, 48},
         "26:2F623AE\n",
         {},
         "twdecode : F:1: --partage 48/48 : une lecture de 26 bits a 24 bits de données entre "
         "ses bits de parité, pas 96\n"},
        {{0, 3},
         "0b001\n26:2F623AE\n",
         {},
         "twdecode : F:1: --partage 0/3 : une lecture de 3 bits a 1 bit de données entre ses "
         "bits de parité, pas 3\ntwdecode : F:2: --partage 0/3 : une lecture de 26 bits a 24 "
         "bits de données entre ses bits de parité, pas 3\n"},
        {{8, std::nullopt},
         "26:2F623AE\n35:0\n0b0000000\n",
         {"8/16", "8/25"},
         "twdecode : F:3: --partage 8 : une lecture de 7 bits n'a que 5 bits de données entre "
         "ses bits de parité\n"},
        {{0, std::nullopt}, "0b1\n0b11\n", {"0/0", "0/0"}, ""},
    };
    for (const SplitRow& row : table) {
        SCOPED_TRACE(row.reads);
        Options options = Tsv();
        options.split = row.split;
        const RunResult result = RunOnFile(options, row.reads);
        EXPECT_EQ(result.status, row.err.empty() ? 0 : 1);
        EXPECT_EQ(result.err, row.err);
        std::vector<std::string> splits;
        for (const std::string& line : testing::OutputLines(result.out)) {
            splits.push_back(testing::TsvCells(line).at(7));
        }
        splits.erase(splits.begin());
        EXPECT_EQ(splits, row.decodedSplits);
    }
}

TEST(BatchRun, AByteOrderMarkIsSkippedAndUtf16IsNamedOnce) {
    const RunResult marked = RunOnFile(Tsv(), "\xEF\xBB\xBF"
                                              "26:2F623AE\r\n");
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(testing::TsvCells(testing::OutputLines(marked.out).at(1)).at(2), "26:2F623AE");

    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string_view("26:2F623AE\n26:2F623AE\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    const RunResult wide = RunOnFile(Tsv(), utf16);
    EXPECT_EQ(wide.status, 1);
    EXPECT_EQ(wide.err, "twdecode : F: fichier en UTF-16 : enregistrez-le en UTF-8\n");
    EXPECT_EQ(testing::OutputLines(wide.out).size(), 1U);
}

TEST(BatchRun, ACommentLineIsSkippedWhateverItsLength) {
    for (const std::string& content : {"#" + std::string(5000, 'x') + "\n26:2F623AE\n",
                                       "   # " + std::string(3 << 20, 'x') + "\n26:2F623AE\n",
                                       "26:2F623AE\n#" + std::string(5000, 'x')}) {
        const RunResult result = RunOnFile(Tsv(), content);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(testing::OutputLines(result.out).size(), 2U);
    }
    const RunResult longRead = RunOnFile(Tsv(), std::string(5000, '7') + "\n");
    EXPECT_EQ(longRead.err, "twdecode : F:1: ligne de plus de 4096 caractères, ignorée\n");
}

struct EscapeRow {
    std::string fileName;
    std::string line;
    std::string source; // as the table shows them
    std::string context;
};

// Tabs, line breaks and backslashes would split or shift a row; bytes outside
// UTF-8 would make it unreadable. Each is written escaped.
TEST(BatchRun, TsvEscapesWhatWouldBreakARowOrItsEncoding) {
    const EscapeRow table[] = {
        {"plain.txt", "26:2F623AE", "plain.txt", ""},
        {"tab\there.txt", "26:2F623AE # a\tb", "tab\\there.txt", "a\\tb"},
        {"new\nline.txt", "26:2F623AE # c:\\journal", "new\\nline.txt", "c:\\\\journal"},
        {"back\\slash\r.txt", "26:2F623AE # \xFF\xC3\xA9", "back\\\\slash\\r.txt", "\\xFFé"},
        {"\xC3\x28.txt", "26:2F623AE", "\\xC3(.txt", ""},
    };
    for (const EscapeRow& row : table) {
        SCOPED_TRACE(row.source);
        const std::string path = testing::TemporaryFile(row.fileName, row.line + "\n");
        Options options = Tsv();
        const RunResult result = RunOnFile(options, "", "", path);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> lines = testing::OutputLines(result.out);
        ASSERT_EQ(lines.size(), 2U) << result.out;
        const std::vector<std::string> cells = testing::TsvCells(lines[1]);
        ASSERT_EQ(cells.size(), 36U);
        EXPECT_EQ(cells[0], path.substr(0, path.size() - row.fileName.size()) + row.source);
        EXPECT_EQ(cells[2], "26:2F623AE");
        EXPECT_EQ(cells[22], row.context);
    }
}

TEST(BatchRun, JsonEscapesBytesOutsideUtf8) {
    Options options;
    options.format = OutputFormat::Json;
    const RunResult result = RunOnFile(options, "26:2F623AE # \xFF \"q\" \\\n");
    EXPECT_NE(result.out.find(R"("contexte":"\\xFF \"q\" \\"})"), std::string::npos) << result.out;
}

TEST(BatchRun, AFrameOfMoreThan48BitsHasNoSevenBytes) {
    const RunResult tsv = RunOnFile(Tsv(), "56:8000000000001F\n");
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    const std::vector<std::string> cells = testing::TsvCells(testing::OutputLines(tsv.out).at(1));
    EXPECT_EQ(cells[3], "56");
    EXPECT_EQ(cells[6], "");
    Options json;
    json.format = OutputFormat::Json;
    EXPECT_NE(RunOnFile(json, "56:1\n").out.find(R"("octets":null)"), std::string::npos);
    EXPECT_NE(RunOnFile(Options{}, "56:1\n")
                  .out.find("Sept octets          sans objet (plus de 48 bits)"),
              std::string::npos);
}

} // namespace
} // namespace twdecode
