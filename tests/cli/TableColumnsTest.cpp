// What the tables (TSV and JSON) say beyond the text: why each candidate
// format fails, a PIN as a number, and which of a value's frames comes
// first.
#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace twdecode::testing {
namespace {

// The cells of TSV's first read line, by column name.
std::string Cell(const ProgramResult& result, std::string_view column, std::size_t line = 1) {
    const std::vector<std::string> lines = OutputLines(result.out);
    const std::vector<std::string> header = TsvCells(lines.at(0));
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == column) {
            return TsvCells(lines.at(line)).at(i);
        }
    }
    ADD_FAILURE() << "no column " << column;
    return {};
}

// JSON's value of `key`, as written, from the key to the end of its value.
std::string JsonValue(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) {
        return {};
    }
    std::size_t end = at + key.size() + 3;
    for (int depth = 0; end < json.size(); ++end) {
        const char c = json[end];
        depth += (c == '[' || c == '{') ? 1 : (c == ']' || c == '}') ? -1 : 0;
        if (depth < 0 || (depth == 0 && c == ',')) {
            break;
        }
    }
    return json.substr(at + key.size() + 3, end - at - key.size() - 3);
}

struct FailingCheckRow {
    std::string kind;
    std::string format;
    std::string read;
    std::string json;
    std::string tsv;
};

// One card of each kind of failure, its other checks passing; the text
// keeps its own words for each.
TEST(TableColumns, EachFailingCheckIsNamedWithWhatItExpected) {
    const FailingCheckRow table[] = {
        {"parite", "H10301", "26:2F623AF",
         R"([{"type":"parite","bit":26,"parite":"impaire",)"
         R"("sur":[14,15,16,17,18,19,20,21,22,23,24,25]}])",
         "parite bit 26 impaire sur 14-25"},
        // Bit 40 flipped: the byte's XOR gives 23, the frame carries 22.
        {"octet_controle", "P10001", "40:F00C03E816",
         R"([{"type":"octet_controle","bits":[33,34,35,36,37,38,39,40],"attendu":23,"lu":22}])",
         "octet_controle bits 33-40 attendu 23 lu 22"},
        // Header bit 1 cleared, the check byte kept right.
        {"bits_exiges", "P10001", "40:700C03E897",
         R"([{"type":"bits_exiges","bits":[1],"attendu":"1","lu":"0"}])",
         "bits_exiges bit 1 attendu 1 lu 0"},
        {"bits_inutilises", "HCP32", "32:12345678",
         R"([{"type":"bits_inutilises","bits":[26,27,28,29]}])", "bits_inutilises bits 26-29"},
        // Code site 91 where the format has only 217: 01011011 for 11011001.
        {"valeur_fixe", "S12906b", "36:2DA0007D0",
         R"([{"type":"valeur_fixe","champ":"code_site","bits":[2,8],"attendu":217,"lu":91}])",
         "valeur_fixe code_site bits 2,8 attendu 217 lu 91"},
        // 12345678 with its second digit 1100, parities made right again.
        {"chiffre_bcd", "H10320", "37:3868ACF06",
         R"([{"type":"chiffre_bcd","champ":"numero_carte","chiffre":2,"bits":[5,6,7,8],"lu":12}])",
         "chiffre_bcd numero_carte chiffre 2 bits 5-8 lu 12"},
    };
    for (const FailingCheckRow& row : table) {
        SCOPED_TRACE(row.kind);
        const ProgramResult json =
            RunTwdecode({"--format", "json", "--format-carte", row.format, row.read});
        EXPECT_EQ(JsonValue(json.out, "controles_faux"), row.json) << json.out;
        const ProgramResult tsv =
            RunTwdecode({"--format", "tsv", "--format-carte", row.format, row.read});
        EXPECT_EQ(Cell(tsv, "format_controles_faux"), row.tsv) << tsv.out;
    }
}

// Several checks in the order the text names them; the passing candidates
// have no list, the TSV cell stays empty.
TEST(TableColumns, AFailingCandidateNamesEveryCheckAndAPassingOneNone) {
    const ProgramResult tsv = RunTwdecode({"--format", "tsv", "--tous-formats", "37:0"});
    const std::vector<std::string> lines = OutputLines(tsv.out);
    bool seen = false;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        if (Cell(tsv, "format", line) == "HGen37") {
            seen = true;
            EXPECT_EQ(Cell(tsv, "format_controles_faux", line),
                      "parite bit 3 impaire sur 7,11,15,19,23,27,31,35; "
                      "bits_exiges bit 37 attendu 1 lu 0");
        }
        if (Cell(tsv, "format_groupe", line) != "incorrects") {
            EXPECT_EQ(Cell(tsv, "format_controles_faux", line), "") << lines[line];
        }
    }
    EXPECT_TRUE(seen) << tsv.out;
    const ProgramResult json = RunTwdecode({"--format", "json", "26:2F623AE"});
    EXPECT_EQ(json.out.find("controles_faux"), std::string::npos) << json.out;
}

TEST(TableColumns, ABinaryPinIsANumberAndSaysWhetherItIsTheReadersError) {
    const std::pair<std::string, std::string> table[] = {
        {"26:00009A4", R"({"binaire":1234,"erreur_lecteur":false})"},
        {"26:001FFFF", R"({"binaire":null,"erreur_lecteur":true})"},
        {"26:02468AC", R"({"binaire":null,"erreur_lecteur":false,"bcd":"123456"})"},
    };
    for (const auto& [read, pin] : table) {
        SCOPED_TRACE(read);
        const ProgramResult json = RunTwdecode({"--format", "json", read});
        EXPECT_EQ(JsonValue(json.out, "pin_possible"), pin) << json.out;
    }
    const ProgramResult tsv = RunTwdecode({"--format", "tsv", "26:00009A4"});
    EXPECT_EQ(Cell(tsv, "pin_binaire"), "1234");
}

// Hex without a length is read at every length its digits allow: each
// likely one has its line, the rank saying which twdecode gives first.
TEST(TableColumns, EachFrameOfAValueHasItsRankAmongTheFramesItMayBe) {
    const ProgramResult tsv = RunTwdecode({"--format", "tsv", "200a9dfea", "26:2F623AE"});
    ASSERT_EQ(OutputLines(tsv.out).size(), 1U + 3U + 1U) << tsv.out;
    EXPECT_EQ(Cell(tsv, "trame_rang", 1), "1");
    EXPECT_EQ(Cell(tsv, "longueur", 1), "34");
    EXPECT_EQ(Cell(tsv, "format", 1), "H10306");
    EXPECT_EQ(Cell(tsv, "format_statut", 2), "probable");
    EXPECT_EQ(Cell(tsv, "trame_rang", 2), "2");
    EXPECT_EQ(Cell(tsv, "trame_rang", 3), "3");
    EXPECT_EQ(Cell(tsv, "trame_rang", 4), "") << "a read of one frame has no rank";
    const ProgramResult text = RunTwdecode({"200a9dfea"});
    EXPECT_NE(text.out.find("argument:1  200a9dfea\n  Format probable      H10306"),
              std::string::npos)
        << text.out;
    const std::vector<std::string> json =
        OutputLines(RunTwdecode({"--format", "json", "200a9dfea", "26:2F623AE"}).out);
    ASSERT_EQ(json.size(), 4U);
    EXPECT_EQ(JsonValue(json[0], "trame_rang"), "1");
    EXPECT_EQ(JsonValue(json[2], "trame_rang"), "3");
    EXPECT_EQ(JsonValue(json[3], "trame_rang"), "");
    // With every format, each candidate's line keeps its frame's rank.
    const ProgramResult all = RunTwdecode({"--format", "tsv", "--tous-formats", "200a9dfea"});
    const std::vector<std::string> lines = OutputLines(all.out);
    EXPECT_EQ(Cell(all, "trame_rang", lines.size() - 1), "3");
}

// Data of another kind than a frame is named on each of the frames a reader
// sends for it, with whether it only might be that data; its formats are
// possible at most, in TSV as in JSON.
TEST(TableColumns, DataOfAnotherKindIsNamedOnEachOfItsFrames) {
    const struct {
        std::string line;
        std::string kind;
        std::string onlyMaybe;
    } cases[] = {
        {"EM TAG ID      : 1A2B3C4D5E", "em4100", "non"},
        {"0A004D7603", "em4100", "oui"},
        {"IO Prox XSF(01)66:25342 (007859a0362ff523) [48 crc ok]", "ioprox", "non"},
        {"[+] Indala (len 64)  Raw: a0000000d1821a72", "indala", "non"},
        {"[+] DemodBuffer: 1D555566956599599A966555", "hid_prox", "non"},
        {"[+]  UID: 04 A2 2B 1A", "uid", "non"},
        {"26:2F623AE", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ProgramResult tsv = RunTwdecode({"--format", "tsv", c.line});
        ASSERT_GE(OutputLines(tsv.out).size(), 2U) << tsv.err;
        for (std::size_t row = 1; row < OutputLines(tsv.out).size(); ++row) {
            EXPECT_EQ(Cell(tsv, "autre_donnee", row), c.kind);
            EXPECT_EQ(Cell(tsv, "autre_donnee_possible", row), c.onlyMaybe);
            if (!c.kind.empty()) {
                EXPECT_NE(Cell(tsv, "format_statut", row), "probable");
            }
        }
        const ProgramResult json = RunTwdecode({"--format", "json", c.line});
        if (c.kind.empty()) {
            EXPECT_EQ(json.out.find("autre_donnee"), std::string::npos);
            continue;
        }
        EXPECT_NE(json.out.find("\"autre_donnee\":\"" + c.kind + "\",\"autre_donnee_possible\":" +
                                (c.onlyMaybe == "oui" ? "true" : "false")),
                  std::string::npos)
            << json.out;
        EXPECT_EQ(json.out.find("\"probable\":true"), std::string::npos) << json.out;
    }
}

} // namespace
} // namespace twdecode::testing
