// --liste-formats through the program: every format of the catalogue in its
// three forms, in the words of a format file, with its origin.
#include "ProgramRun.h"
#include "decoding/formats/FormatCatalogue.h"
#include "text/Utf8Text.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace twdecode::testing {
namespace {

// The TSV's columns, as scripts and the bash completion read them.
enum Column : std::size_t {
    // Position is meaning here, as the tests use these names as cell indexes. ColumnCount comes
    // last and is therefore 15; the row literals further down must have that many cells, counting
    // the empty ones between consecutive tabs.
    Name,
    Length,
    SiteCode,
    CardNumber,
    Checks,
    Description,
    Aliases,
    IssueLevel,
    OemCode,
    Written,
    Required,
    Commonness,
    Source,
    Unconfirmed,
    Origin,
    ColumnCount
};

// Taken from the catalogue in this process and not written out, so a format added to the table is
// expected in the listing without a change here.
std::vector<std::string> BuiltInNames() {
    std::vector<std::string> names;
    for (const decoding::FormatDefinition& format :
         decoding::FormatCatalogue::BuiltIn().Formats()) {
        names.push_back(format.name);
    }
    return names;
}

// The TSV's lines after the header, as cells.
std::vector<std::vector<std::string>> Rows(const std::vector<std::string>& arguments) {
    // The status is checked with EXPECT because ASSERT needs a function that returns void. After a
    // failed run the rows are built from whatever was printed, and the caller's own checks fail in
    // turn.
    const ProgramResult result = RunTwdecode(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> lines = OutputLines(result.out);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        rows.push_back(TsvCells(lines[i]));
    }
    return rows;
}

// Returns a reference into rows, so the caller has to keep that vector alive and must not pass a
// temporary. A name that is not listed throws, and gtest reports the exception as a failure of the
// test.
const std::vector<std::string>& RowOf(const std::vector<std::vector<std::string>>& rows,
                                      const std::string& name) {
    for (const std::vector<std::string>& row : rows) {
        if (row.at(Name) == name) {
            return row;
        }
    }
    throw std::runtime_error("not listed: " + name);
}

// Every built-in format once, in table order, in each of the three forms.
TEST(FormatList, EveryFormatInTableOrderInTheThreeForms) {
    const std::vector<std::string> names = BuiltInNames();
    const std::vector<std::vector<std::string>> rows = Rows({"--liste-formats", "--format", "tsv"});
    std::vector<std::string> listed;
    for (const std::vector<std::string>& row : rows) {
        EXPECT_EQ(row.size(), ColumnCount) << row.at(Name);
        listed.push_back(row.at(Name));
    }
    // Comparing the vectors covers a missing format, a duplicate and a wrong order at once.
    EXPECT_EQ(listed, names);

    const std::vector<std::string> json =
        OutputLines(RunTwdecode({"--liste-formats", "--format", "json"}).out);
    // JSON has one object per line and no header, so line i belongs to names[i]. The equal count
    // also protects json[i] below.
    ASSERT_EQ(json.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The quote and comma after the name are part of the prefix; without them a line for
        // S12906b would also match S12906.
        EXPECT_TRUE(json[i].starts_with(R"({"nom":")" + names[i] + R"(",)")) << json[i];
        EXPECT_TRUE(json[i].ends_with(R"(,"origine":"intégré"})")) << json[i];
    }

    // Text: a block per format, its name and description on its first line.
    std::vector<std::string> headings;
    for (const std::string& line : OutputLines(RunTwdecode({"--liste-formats"}).out)) {
        // Key lines are indented and blocks are separated by blank lines, so a line that starts
        // with anything but a space is a heading. Its name ends at the first double space; without
        // one, npos keeps the whole line.
        if (!line.empty() && line.front() != ' ') {
            headings.push_back(line.substr(0, line.find("  ")));
        }
    }
    EXPECT_EQ(headings, names);
}

// MDI37's layout comes from the cards, not from the field's tools.
constexpr std::string_view MdiSource =
    "cartes d'un site en service et bons de commande du fabricant (codes site 0 à 63)";

// Each key of a format, in the words a format file uses, so that a row can
// be copied into a site's file.
TEST(FormatList, EachFormatIsListedInTheWordsOfAFormatFile) {
    const std::vector<std::vector<std::string>> rows = Rows({"--liste-formats", "--format=tsv"});
    struct Expected {
        std::string name;
        Column column;
        std::string cell;
    };
    // A range may carry a suffix: "défaut 900" is written when no value is given, "= 217" is
    // fixed. Positions that do not follow each other are listed one by one, as for indasc27. "3-34
    // sauf modulo 3 = 2" leaves out 5, 8, 11 and so on up to 32. MDI37's 2-7 is six bits, which
    // agrees with the codes 0 to 63 named in its source. A field or check the format lacks is an
    // empty cell.
    const Expected table[] = {
        {"C1000-35", Aliases, "C1k35s"},
        {"C1000-35", Checks,
         "2 paire 3-34 sauf modulo 3 = 2, 35 impaire 2-33 sauf modulo 3 = 1, 1 impaire 2-35"},
        {"C15001", OemCode, "2-11 défaut 900"},
        {"S12906", IssueLevel, "10-11"},
        {"S12906b", SiteCode, "2-9 = 217"},
        {"H10320", CardNumber, "1-32 bcd"},
        {"H10320", SiteCode, ""},
        {"P10001", Checks, "33-40 xor octets 1-32"},
        {"P10001", Required, "1-4 = 1111"},
        {"indasc27", SiteCode, "10,5,7,6,1,8,20,9,11,17,25,13,23"},
        {"ind27", Checks, ""},
        {"H10301", Commonness, "très courant"},
        {"H10304", Source, "description publiée par HID"},
        {"MDI37", SiteCode, "2-7"},
        {"MDI37", Aliases, "S10401"},
        {"MDI37", Source, std::string(MdiSource)},
        {"Avig56", Length, "56"},
    };
    for (const Expected& expected : table) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(RowOf(rows, expected.name).at(expected.column), expected.cell);
    }

    const ProgramResult text = RunTwdecode({"--liste-formats"});
    // The lines must follow each other exactly, which also shows that an absent key has no line:
    // C15001 goes from its heading straight to the length, while C1000-35 has its alias there.
    EXPECT_NE(text.out.find("C15001  HID KeyScan C15001 36 bits, avec code OEM\n"
                            "  Longueur             36 bits\n"
                            "  Code site            12-19\n"
                            "  Numéro de carte      20-35\n"
                            "  Code OEM             2-11 défaut 900\n"),
              std::string::npos);
    EXPECT_NE(text.out.find("\nC1000-35  HID Corporate 1000 35 bits\n"
                            "  Alias                C1k35s\n"),
              std::string::npos);
    EXPECT_NE(text.out.find("  Contrôles            33-40 xor octets 1-32\n"
                            "  Bits exigés          1-4 = 1111\n"),
              std::string::npos);
    // Where a layout comes from, in each form.
    EXPECT_NE(text.out.find("\n  Source               " + std::string(MdiSource) + "\n"),
              std::string::npos);
    const std::string json = RunTwdecode({"--liste-formats", "--format", "json"}).out;
    EXPECT_NE(json.find(R"("source":")" + std::string(MdiSource) + R"(")"), std::string::npos);
}

// H10320's layout is confirmed by no public document, and says so; no other
// built-in format does.
TEST(FormatList, TheUnconfirmedMarkIsOnH10320Only) {
    for (const std::vector<std::string>& row : Rows({"--liste-formats", "--format", "tsv"})) {
        // Tests both directions in one pass: "oui" on H10320 and "non" on the other rows.
        EXPECT_EQ(row.at(Unconfirmed), row.at(Name) == "H10320" ? "oui" : "non") << row.at(Name);
    }
    const std::string text = RunTwdecode({"--liste-formats"}).out;
    const std::string mark = " (mise en page non confirmée)\n";
    const std::size_t at = text.find(mark);
    ASSERT_NE(at, std::string::npos);
    // Cuts out the heading in front of the mark. With the preceding newline at 100 and the mark at
    // 160, it takes 59 characters from 101.
    EXPECT_EQ(text.substr(text.rfind('\n', at) + 1, at - text.rfind('\n', at) - 1),
              "H10320  HID H10320 37 bits, numéro de carte en 8 chiffres BCD");
    // Searching again from one character further on shows that the mark occurs once.
    EXPECT_EQ(text.find(mark, at + 1), std::string::npos);
    const std::string json = RunTwdecode({"--liste-formats", "--format", "json"}).out;
    const std::size_t unconfirmed = json.find(R"("non_confirme":true)");
    ASSERT_NE(unconfirmed, std::string::npos);
    EXPECT_EQ(json.find(R"("non_confirme":true)", unconfirmed + 1), std::string::npos);
    // Goes back to the start of the line that holds the flag and reads the format's name there. On
    // the first line rfind gives npos, and npos + 1 wraps to 0, which is the right start.
    EXPECT_TRUE(json.substr(json.rfind('\n', unconfirmed) + 1).starts_with(R"({"nom":"H10320",)"));
}

// The site's formats follow the built-in ones, the user's file first, each
// with the file that defined it as origin.
TEST(FormatList, ASiteFormatIsListedWithItsFileAsOrigin) {
    if (ProgramIsForWindows()) {
        GTEST_SKIP() << "Windows refuses a tab in a file name";
    }
    const std::string mine = TemporaryFile("utilisateur/tarvelwiegand/formats.toml",
                                           "[[format]]\nnom = \"MAISON26\"\nlongueur = 26\n"
                                           "numero_carte = \"2-25\"\n");
    const std::string home = mine.substr(0, mine.find("/tarvelwiegand/"));
    // The tab in the file name is deliberate: written as it is, it would split the origin cell in
    // two in the TSV, so each output has to show it in another way.
    const std::string given =
        TemporaryFile("parking\tsite.toml", "[[format]]\n"
                                            "nom = \"PARKING30\"\n"
                                            "aliases = [\"P30\", \"Parking\"]\n"
                                            "description = \"Lecteurs du parking, 30 bits\"\n"
                                            "longueur = 30\n"
                                            "code_site = \"2-11\"\n"
                                            "numero_carte = \"12-29\"\n"
                                            "controles = [\"1 paire 2-15\", \"30 impaire 16-29\"]\n"
                                            "non_confirme = true\n");
    const Environment environment{.noColour = false, .standardOutput = {}, .configHome = home};
    const auto run = [&](const std::string& format) {
        return RunTwdecode({"--liste-formats", "--formats", given, "--format", format}, "",
                           environment);
    };

    const std::vector<std::string> tsv = OutputLines(run("tsv").out);
    // Three more lines than built-in formats: the header, MAISON26 and PARKING30. The indexes
    // counted from the end below rely on it.
    ASSERT_EQ(tsv.size(), BuiltInNames().size() + 3);
    EXPECT_EQ(TsvCells(tsv[tsv.size() - 2]).at(Name), "MAISON26");
    EXPECT_EQ(TsvCells(tsv[tsv.size() - 2]).at(Origin), mine);
    const std::string escaped = given.substr(0, given.find('\t')) + "\\tsite.toml";
    // The tab of the file name appears as a backslash and a t, so the row keeps its 15 cells. The
    // five tabs after the aliases enclose four empty cells, from IssueLevel to Required. "rare" is
    // what a format gets when its file gives no frequency.
    EXPECT_EQ(tsv.back(), "PARKING30\t30\t2-11\t12-29\t1 paire 2-15, 30 impaire 16-29\t"
                          "Lecteurs du parking, 30 bits\tP30, Parking\t\t\t\t\trare\t\toui\t" +
                              escaped);

    const std::vector<std::string> json = OutputLines(run("json").out);
    EXPECT_EQ(json.back(), R"({"nom":"PARKING30","longueur":30,"code_site":"2-11",)"
                           R"("numero_carte":"12-29","controles":["1 paire 2-15",)"
                           R"("30 impaire 16-29"],"description":"Lecteurs du parking, 30 bits",)"
                           R"("aliases":["P30","Parking"],"niveau":null,"oem":null,"fixes":[],)"
                           R"("exiges":[],"frequence":"rare","source":null,"non_confirme":true,)"
                           R"("origine":")" +
                               given.substr(0, given.find('\t')) + R"(\u0009site.toml"})");

    // A terminal shows a control character of a file name as '?'.
    const std::string shown = given.substr(0, given.find('\t')) + "?site.toml";
    const std::string text = run("texte").out;
    // The whole block is compared: level, OEM code and source were not given and have no line, and
    // the second check stands under the first without repeating the label.
    EXPECT_TRUE(text.ends_with("\nPARKING30  Lecteurs du parking, 30 bits (mise en page non "
                               "confirmée)\n"
                               "  Alias                P30, Parking\n"
                               "  Longueur             30 bits\n"
                               "  Code site            2-11\n"
                               "  Numéro de carte      12-29\n"
                               "  Contrôles            1 paire 2-15\n"
                               "                       30 impaire 16-29\n"
                               "  Fréquence            rare\n"
                               "  Origine              " +
                               shown + "\n"))
        << text;
}

// A file name is bytes, not always UTF-8, and a site's file may say
// anything in its texts: every output stays valid UTF-8 and keeps its shape,
// a byte outside UTF-8 written as the four characters \xFF in each.
TEST(FormatList, EveryOutputStaysValidUtf8AndKeepsItsShape) {
    if (ProgramIsForWindows()) {
        GTEST_SKIP() << "Windows file names are Unicode: a byte outside UTF-8 cannot be one";
    }
    // 0xFF occurs nowhere in valid UTF-8. The escape in the C++ literal ends at the dot because
    // that is not a hex digit; a letter from a to f in its place would be taken into it. After C++
    // and TOML have each removed their escapes, the description reads: guillemet " barre \.
    const std::string file =
        TemporaryFile("site\xFF.toml", "[[format]]\n"
                                       "nom = \"ODD26\"\n"
                                       "description = \"guillemet \\\" barre \\\\\"\n"
                                       "longueur = 26\n"
                                       "numero_carte = \"2-25\"\n");
    const std::string folder = file.substr(0, file.rfind('/') + 1);
    const auto run = [&](const std::string& format) {
        const ProgramResult result =
            RunTwdecode({"--formats", file, "--liste-formats", "--format", format});
        EXPECT_EQ(result.status, 0) << result.err;
        // nullopt means that no offending byte was found in the whole output, not just in the line
        // compared later.
        EXPECT_EQ(FirstNonUtf8Byte(result.out), std::nullopt) << format;
        return OutputLines(result.out);
    };
    struct Case {
        std::string format;
        std::string lastLine;
    };
    // The escaping differs by form. Text leaves the description's backslash single. TSV doubles it
    // but writes \xFF with one, so the two cannot be confused. JSON doubles both, as its strings
    // require, and also escapes the quote.
    const std::vector<Case> cases = {
        {"texte", "  Origine              " + folder + "site\\xFF.toml"},
        {"tsv", "ODD26\t26\t\t2-25\t\tguillemet \" barre \\\\\t\t\t\t\t\trare\t\tnon\t" + folder +
                    "site\\xFF.toml"},
        {"json", R"({"nom":"ODD26","longueur":26,"code_site":null,"numero_carte":"2-25",)"
                 R"("controles":[],"description":"guillemet \" barre \\",)"
                 R"("aliases":[],"niveau":null,"oem":null,"fixes":[],"exiges":[],)"
                 R"("frequence":"rare","source":null,"non_confirme":false,"origine":")" +
                     folder + R"(site\\xFF.toml"})"},
    };
    for (const Case& expected : cases) {
        const std::vector<std::string> lines = run(expected.format);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), expected.lastLine) << expected.format;
    }
    const std::vector<std::string> text = run("texte");
    // The heading is the sixth line from the end: five lines of the block follow it, the last
    // being the origin. Quote and backslash are shown as they are.
    EXPECT_EQ(text.at(text.size() - 6), "ODD26  guillemet \" barre \\");
    // So does the message that refuses such a file.
    const std::string wrong = TemporaryFile("faux\xFF.toml", "[[format]]\nnom = \"X\"\n");
    // The definition has no length, so the file is refused with status 2, and its name has to be
    // escaped in the error output as well.
    const ProgramResult refused = RunTwdecode({"--formats", wrong, "--liste-formats"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(FirstNonUtf8Byte(refused.err), std::nullopt);
    EXPECT_NE(refused.err.find("faux\\xFF.toml, ligne "), std::string::npos) << refused.err;
}

} // namespace
} // namespace twdecode::testing
