// Log search (--chercher) measured on a controller log whose reads are known:
// tests/cli/journal/journal-centrale.txt, written by make-journal.py beside
// it, with the word of each line that holds a read in the file of truth.
#include "ProgramRun.h"
#include "input/ReadLabels.h"
#include "input/ReadParser.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace twdecode {
namespace {

ReadSettings Searching() {
    return {Job::Wiegand, true, std::nullopt};
}

std::vector<std::string> LinesOfFile(const std::string& name) {
    std::ifstream file(std::string(TW_SOURCE_DIR) + "/tests/cli/journal/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return testing::OutputLines(text.str());
}

struct SearchScore {
    int linesWithRead = 0;
    int linesWithoutRead = 0;
    int falseReads = 0; // a read reported on a line without one
    int wrongWord = 0;  // a read taken from another word than the read's
    int missed = 0;
    int errors = 0;
    std::string examples; // the first lines of each fault, to show on failure
};

void Note(SearchScore& score, const std::string& what, const std::string& line) {
    if (score.examples.size() < 2000) {
        score.examples += what + " : " + line + "\n";
    }
}

SearchScore ScoreOfJournal() {
    const std::vector<std::string> log = LinesOfFile("journal-centrale.txt");
    const std::vector<std::string> truth = LinesOfFile("journal-centrale.verite.txt");
    EXPECT_EQ(log.size(), truth.size());
    SearchScore score;
    for (std::size_t i = 0; i < log.size() && i < truth.size(); ++i) {
        CardRead read;
        std::string fault;
        const LineKind kind = ParseLine(log[i], Searching(), read, fault);
        const bool holdsRead = !truth[i].empty();
        (holdsRead ? score.linesWithRead : score.linesWithoutRead) += 1;
        if (kind == LineKind::Invalid) {
            ++score.errors;
            Note(score, "erreur " + fault, log[i]);
        } else if (kind == LineKind::Read && !holdsRead) {
            ++score.falseReads;
            Note(score, "lecture de trop « " + std::string(read.input) + " »", log[i]);
        } else if (kind == LineKind::Read && read.input != truth[i]) {
            ++score.wrongWord;
            Note(score, "mauvais mot « " + std::string(read.input) + " »", log[i]);
        } else if (kind != LineKind::Read && holdsRead) {
            ++score.missed;
            Note(score, "manquée « " + truth[i] + " »", log[i]);
        }
    }
    return score;
}

double Percent(int part, int whole) {
    return whole == 0 ? 0.0 : 100.0 * part / whole;
}

TEST(LogSearch, FindsTheReadsOfARealisticControllerLog) {
    const SearchScore score = ScoreOfJournal();
    ASSERT_GT(score.linesWithRead, 200);
    ASSERT_GT(score.linesWithoutRead, 200);
    std::cout << "lignes sans lecture prises pour une lecture : "
              << Percent(score.falseReads, score.linesWithoutRead) << " %\n"
              << "lectures prises dans un autre mot : "
              << Percent(score.wrongWord, score.linesWithRead) << " %\n"
              << "lectures manquées : " << Percent(score.missed, score.linesWithRead) << " %\n"
              << "erreurs : " << score.errors << "\n";
    EXPECT_LE(Percent(score.falseReads, score.linesWithoutRead), 2.0) << score.examples;
    EXPECT_LE(Percent(score.wrongWord, score.linesWithRead), 1.0) << score.examples;
    EXPECT_LE(Percent(score.missed, score.linesWithRead), 2.0) << score.examples;
    EXPECT_EQ(score.errors, 0) << score.examples;
}

} // namespace
} // namespace twdecode

namespace twdecode {
namespace {

struct LoggedLine {
    std::string_view line;
    std::string_view read; // the word taken for the read; empty for none
};

// The rules one at a time, each with the noise it must tell a read from.
TEST(LogSearch, TakesTheWordThatIsTheRead) {
    const LoggedLine table[] = {
        // Forms that say they are reads, whatever is before them.
        {"porte 3 4:A", "4:A"},
        {"lecture 26:F623AE", "26:F623AE"},
        // As many digits as the length takes, or up to two leading zeros fewer.
        {"lecture 26:623AE", "26:623AE"},
        {"lecture 26:23AE", ""},
        {"lecture 26:02F623AE", ""},
        {"26:0x2F623AE accepté", "26:0x2F623AE"},
        {"clavier 0b1010", "0b1010"},
        {"HID Prox TAG ID: 2006F623AE (5)", "2006F623AE"},
        // ... and win over bare hex earlier in the line.
        {"carte 3F5A526 lecture 26:2F623AE", "26:2F623AE"},
        {"mac=001A2B3C4D5E lecture 26.0.0.128.235.136.189", "26.0.0.128.235.136.189"},
        // A word that does not decode is skipped, not the end of the line.
        {"34:1FFFFFFFFFF puis 26:2F623AE", "26:2F623AE"},
        // Bare hex after a word that names a read, or that a format's checks read.
        {"received raw 34 bits, value 200a9dfea", "200a9dfea"},
        {"card_data=2F623AE", "2F623AE"},
        {"badge présenté 0x2F623AE", "0x2F623AE"},
        // Noise: times, versions, tasks, addresses, hashes, registers.
        {"ouverture à 8:30, 12:45", ""},
        {"version 1.2.3.4.5.6.7", ""},
        {"tâche 4012:52058 terminée", ""},
        {"connexion 192.168.1.20:8080 [fe80::1a2b:3c4d]:443", ""},
        {"commit 2F623AE", ""},
        {"mac=001A2B3C4D5E", ""},
        {"registre 0b11101010", ""},
        {"trame brute 0000: 2F623AE 3F5A526", ""},
        {"lecteur 0x2006F623AE en ligne", ""},
        {"session 6910f8f5-4dcd-b505-a12d-565c7cb7af5d", ""},
        // A letter past f, a dash or an accent rules a word out wherever it
        // stands; quotes, brackets and end punctuation around a read do not.
        {"lecture 26:2F623AEg 26:2F623AE", "26:2F623AE"},
        {"lecture 0x2F6-23AE 0b1010", "0b1010"},
        {"lecture 2F623AÉ", ""},
        {"lecture (26:2F623AE)!", "26:2F623AE"},
        {"carte \"0x2F623AE\";", "0x2F623AE"},
    };
    for (const LoggedLine& row : table) {
        SCOPED_TRACE(row.line);
        CardRead read;
        std::string fault;
        const LineKind kind = ParseLine(row.line, Searching(), read, fault);
        if (row.read.empty()) {
            EXPECT_EQ(kind, LineKind::NoRead) << read.input;
        } else {
            ASSERT_EQ(kind, LineKind::Read);
            EXPECT_EQ(read.input, row.read);
        }
    }
}

// Each word that names something else keeps the value after it from being
// a read, even one a format's checks read correctly and one in a form that
// says it is a read.
TEST(LogSearch, NoWordThatNamesSomethingElseIsFollowedByARead) {
    ASSERT_FALSE(WordsNamingOther().empty());
    for (const std::string_view word : WordsNamingOther()) {
        for (const char* value : {" 0x2F623AE", " 26:2F623AE"}) {
            const std::string line = "porte 3 " + std::string(word) + value;
            CardRead read;
            std::string fault;
            EXPECT_EQ(ParseLine(line, Searching(), read, fault), LineKind::NoRead)
                << line << " : " << read.input;
        }
    }
    // The words the README lists are among them.
    std::ifstream readme(std::string(TW_SOURCE_DIR) + "/README.md");
    std::ostringstream text;
    text << readme.rdbuf();
    const std::string all = text.str();
    const std::size_t from = all.find("- Never a read: ");
    ASSERT_NE(from, std::string::npos);
    const std::string listed = all.substr(from, all.find(')', from) - from);
    std::size_t named = 0;
    for (std::size_t open = listed.find('`'); open != std::string::npos;
         open = listed.find('`', listed.find('`', open + 1) + 1)) {
        const std::string word = listed.substr(open + 1, listed.find('`', open + 1) - open - 1);
        EXPECT_NE(std::find(WordsNamingOther().begin(), WordsNamingOther().end(), word),
                  WordsNamingOther().end())
            << word;
        ++named;
    }
    EXPECT_GE(named, 10U);
    // Without such a word, the same values are reads.
    for (const char* line : {"porte 3 présenté 0x2F623AE", "porte 3 présenté 26:2F623AE"}) {
        CardRead read;
        std::string fault;
        EXPECT_EQ(ParseLine(line, Searching(), read, fault), LineKind::Read) << line;
    }
}

TEST(LogSearch, ANonBreakingSpaceSeparatesWordsAsASpaceDoes) {
    CardRead read;
    std::string fault;
    ASSERT_EQ(ParseLine("lecture\xC2\xA0"
                        "26:2F623AE\xC2\xA0",
                        Searching(), read, fault),
              LineKind::Read);
    EXPECT_EQ(read.input, "26:2F623AE");
    ASSERT_EQ(ParseLine("\xC2\xA0"
                        "26:2F623AE\xC2\xA0",
                        ReadSettings{}, read, fault),
              LineKind::Read)
        << fault;
    EXPECT_EQ(read.frame, (decoding::Frame{26, 0x2F623AE}));
}

} // namespace
} // namespace twdecode

namespace twdecode {
namespace {

// A log read without --chercher: the first error says what to do, once.
TEST(LogSearch, ALogReadWithoutSearchingSuggestsIt) {
    const testing::ProgramResult result =
        testing::RunTwdecode({}, "2026-12-01 08:14:02 porte 3 lecture 26:2F623AE\n"
                                 "2026-12-01 08:20:45 porte B2 lecture 26:2F623AE\n");
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> errors = testing::OutputLines(result.err);
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_EQ(errors[0], "twdecode : -:1: longueur « 2026-12-01 08 » : pas un nombre décimal "
                         "; une ligne de journal ? avec --chercher, twdecode y lit « 26:2F623AE »");
    EXPECT_EQ(errors[1], "twdecode : -:2: longueur « 2026-12-01 08 » : pas un nombre décimal");
}

} // namespace
} // namespace twdecode
