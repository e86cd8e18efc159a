// --imprime: the number printed on the card against each read, as the
// technician reads it in the text, and in the columns and keys scripts read.
#include "ProgramRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace twdecode::testing {
namespace {

struct PrintedCase {
    const char* what;
    std::vector<std::string> arguments;
    std::vector<std::string> lines; // the lines after "Format probable"
};

// Each case's lines stand right after "Format probable", and the line after
// them starts with one of `then`.
void ExpectLinesAfterProbable(std::span<const PrintedCase> cases,
                              std::initializer_list<std::string_view> then) {
    for (const PrintedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramResult result = RunTwdecode(c.arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> lines = OutputLines(result.out);
        ASSERT_GT(lines.size(), 2 + c.lines.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 2 + c.lines.size()),
                  c.lines);
        const std::string& next = lines[2 + c.lines.size()];
        EXPECT_TRUE(std::any_of(then.begin(), then.end(), [&](std::string_view start) {
            return next.starts_with(start);
        })) << next;
    }
}

// The worked example, H10301 code site 123, card number 4567, is 26:2F623AE.
TEST(PrintedNumberProgram, SaysWhatGivesThePrintedNumberOrWhatExplainsIt) {
    const PrintedCase cases[] = {
        {"as read",
         {"--imprime", "123/4567", "26:2F623AE"},
         {"  Numéro imprimé 123/4567 : format H10301"}},
        {"a list's form with a space",
         {"--imprime", "123 4567", "26:2F623AE"},
         {"  Numéro imprimé 123 4567 : format H10301"}},
        {"a 35-bit card",
         {"--imprime", "123/4567", "35:60F6023AF"},
         {"  Numéro imprimé 123/4567 : format C1000-35"}},
        {"the card number alone, which several formats and the data bits give",
         {"--imprime", "04567", "37:00000023AF"},
         {"  Numéro imprimé 04567 : formats H10304, H10302 et MDI37 ou les 35 bits de données en "
          "décimal"}},
        {"the long number",
         {"--imprime", "8065495", "26:2F623AE"},
         {"  Numéro imprimé 8065495 : les 24 bits de données en décimal"}},
        {"D0 and D1 swapped",
         {"--imprime", "123/4567", "26:109DC51"},
         {"  Le numéro imprimé correspond si les fils D0 et D1 sont inversés : H10301, code site "
          "123, numéro 4567"}},
        {"the bytes in reverse order",
         {"--imprime", "123/4567", "32:AE23F602"},
         {"  Le numéro imprimé correspond si les octets sont pris dans l'ordre inverse : H10301, "
          "code site 123, numéro 4567"}},
        {"two bits lost at the end",
         {"--imprime", "123/4567", "24:BD88EB"},
         {"  Le numéro imprimé correspond s'il manque 2 bits à la fin de la trame : H10301, code "
          "site 123, numéro 4567"}},
        {"one bit of noise before the frame",
         {"--imprime", "123/4567", "27:6F623AE"},
         {"  Le numéro imprimé correspond si 1 bit de trop précède la trame : H10301, code site "
          "123, numéro 4567"}},
        {"nothing explains it, but the card number's bits are in the frame",
         {"--imprime", "999/4567", "26:2F623AE"},
         {"  Aucun format ne donne le numéro imprimé 999/4567, même avec un défaut de câblage",
          "  Bits du numéro 4567 (1000111010111) dans la trame : bits 13 à 25"}},
        {"a wrong parity bit: the format that would give it is named",
         {"--imprime", "123/4567", "26:2F623AF"},
         {"  Aucun format ne donne le numéro imprimé 123/4567, même avec un défaut de câblage",
          "  H10301 le donne, mais ses contrôles sont incorrects",
          "  Bits du numéro 4567 (1000111010111) dans la trame : bits 13 à 25"}},
        {"nothing explains it and its bits are nowhere",
         {"--imprime", "123/54321", "26:2F623AE"},
         {"  Aucun format ne donne le numéro imprimé 123/54321, même avec un défaut de câblage",
          "  Les bits du numéro 54321 (1101010000110001) ne sont nulle part dans la trame"}},
    };
    ExpectLinesAfterProbable(cases, {"  Longueur"});
}

// Numbers of other technologies, with reads published with what the card
// carried: a MIFARE UID through a 26-bit reader, its first three bytes
// reversed (UID AA:3F:9B:1A gave 9B3FAA: monkeyboard/Wiegand-Protocol-
// Library-for-Arduino issue #54), through a 34-bit one, reversed whole (UID
// 1EA68671 gave 7186A61E: issue #56), through a 32-bit one without parity
// (UID A4DCCC1D: issue #58); an EM4100 ID, whose low 24 bits a 26-bit reader
// sends.
TEST(PrintedNumberProgram, SaysWhenThePrintedNumberIsTheChipsIdentifierOrInHex) {
    const PrintedCase cases[] = {
        {"a UID through a 26-bit reader, reversed and cut",
         {"--imprime", "AA:3F:9B:1A", "26:3367F55"},
         {"  Le numéro imprimé est l'UID de la carte, octets inversés, tronqué à 24 bits : les 24 "
          "bits de données (9B3FAA)",
          "  UID AA:3F:9B:1A (4 octets) : imprimé 2856295194 en décimal ou AA:3F:9B:1A en "
          "hexadécimal",
          "  Un lecteur W26 envoie 26:1547F36 (code site 170, numéro 16283), octets dans l'ordre, "
          "ou 26:3367F55 (code site 155, numéro 16298), octets inversés",
          "  Un lecteur W34 envoie 34:1547F3635 (code site 43583, numéro 39706), octets dans "
          "l'ordre, ou 34:035367F55 (code site 6811, numéro 16298), octets inversés",
          "  Un lecteur W32 envoie 32:AA3F9B1A (2856295194), octets dans l'ordre, ou 32:1A9B3FAA "
          "(446381994), octets inversés"}},
        {"a UID printed in decimal, through a 34-bit reader, reversed",
         {"--imprime", "514229873", "34:2E30D4C3D"},
         {"  Le numéro imprimé est l'UID de la carte, octets inversés : les 32 bits de données "
          "(7186A61E)"}},
        {"a 7-byte UID through a 26-bit reader, its first three bytes reversed",
         {"--imprime", "04:AF:68:DA:C8:5A:80", "26:2D15E08"},
         {"  Le numéro imprimé est l'UID de la carte, octets inversés, tronqué à 24 bits : les 24 "
          "bits de données (68AF04)"}},
        {"a UID through a 32-bit reader, no parity",
         {"--imprime", "A4DCCC1D", "32:A4DCCC1D"},
         {"  Le numéro imprimé est l'UID de la carte : les 32 bits de la trame, sans parité "
          "(A4DCCC1D)"}},
        {"an EM4100 ID through a 26-bit reader",
         {"--imprime", "1A2B3C4D5E", "26:2789ABD"},
         {"  Le numéro imprimé est l'identifiant EM4100 de la carte, tronqué à 24 bits : les 24 "
          "bits de données (3C4D5E)",
          "  Identifiant EM4100 1A2B3C4D5E : imprimé 0725372254 (dix chiffres, 32 bits), "
          "060,19806 (3+5), 03951966 (24 bits bas) ou 0112394521950 (13 chiffres, 40 bits)",
          "  Un lecteur W26 envoie 26:2789ABD (code site 60, numéro 19806)",
          "  Un lecteur W34 envoie 34:056789ABC (code site 11068, numéro 19806)"}},
        {"an EM4100 card's ten digits through a 26-bit reader",
         {"--imprime", "0725372254", "26:2789ABD"},
         {"  Le numéro imprimé est l'UID ou l'identifiant EM4100 de la carte, tronqué à 24 bits : "
          "les 24 bits de données (3C4D5E)"}},
        {"an EM4100 card's 3+5 is the 26-bit format itself",
         {"--imprime", "060,19806", "26:2789ABD"},
         {"  Numéro imprimé 060,19806 : format H10301"}},
        {"a card number printed in hex",
         {"--imprime", "11D7", "26:2F623AE"},
         {"  Le numéro imprimé est écrit en hexadécimal (0x11D7 = 4567), le panneau l'affichant "
          "en décimal : H10301, numéro 4567"}},
        {"the data bits printed in hex",
         {"--imprime", "7B11D7", "26:2F623AE"},
         {"  Le numéro imprimé est écrit en hexadécimal (0x7B11D7 = 8065495), le panneau "
          "l'affichant en décimal : les 24 bits de données"}},
        // A reader that missed the first pulse: the tool stripped the first
        // and last of the 25 bits it got as parity.
        {"a bit lost before a parity-stripped value",
         {"--imprime", "123/4567", "--decimal", "25", "8065495"},
         {"  Le numéro imprimé correspond s'il manque 1 bit au début de la trame : H10301, code "
          "site 123, numéro 4567"}},
        // The keyboard decimal of a reader wired D0 for D1: its digits are
        // the inverted data bits, and the parity twdecode computes around
        // them would hide the fault.
        {"D0 and D1 swapped on a keyboard decimal",
         {"--imprime", "123/4567", "--decimal", "26", "8711720"},
         {"  Le numéro imprimé correspond si les fils D0 et D1 sont inversés : H10301, code site "
          "123, numéro 4567"}},
    };
    // A UID typed as such is followed by what each reader sends for it,
    // shown in full in the first case.
    ExpectLinesAfterProbable(cases, {"  Longueur", "  UID "});
}

TEST(PrintedNumberProgram, TsvAddsItsColumnsAfterAllTheOthers) {
    const ProgramResult plain = RunTwdecode({"--format", "tsv", "26:2F623AE"});
    const ProgramResult result =
        RunTwdecode({"--format", "tsv", "--imprime", "123/4567", "26:2F623AE", "26:109DC51", "36:0",
                     "24:BD88EB", "26:2F623AF"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = OutputLines(result.out);
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines[0], OutputLines(plain.out)[0] +
                            "\timprime\timprime_statut\timprime_formats\timprime_bits_donnees"
                            "\timprime_defaut\timprime_defaut_bits\timprime_bits_numero"
                            "\timprime_formats_incorrects");
    EXPECT_TRUE(lines[1].starts_with(OutputLines(plain.out)[1] + "\t"))
        << "the columns before stay";
    const auto last = [&](std::size_t line) {
        const std::vector<std::string> cells = TsvCells(lines[line]);
        EXPECT_EQ(cells.size(), TsvCells(lines[0]).size());
        return std::vector<std::string>(cells.end() - 8, cells.end());
    };
    using Cells = std::vector<std::string>;
    EXPECT_EQ(last(1), (Cells{"123/4567", "format", "H10301", "", "", "", "", ""}));
    EXPECT_EQ(last(2),
              (Cells{"123/4567", "defaut", "H10301", "", "fils_d0_d1_inverses", "", "", ""}));
    EXPECT_EQ(last(3), (Cells{"123/4567", "aucun", "", "", "", "", "", ""}));
    EXPECT_EQ(last(4),
              (Cells{"123/4567", "defaut", "H10301", "", "bits_manquants_fin", "2", "", ""}));
    // The last parity bit wrong: H10301 gives it only with a failing check.
    EXPECT_EQ(last(5), (Cells{"123/4567", "aucun", "", "", "", "", "13-25", "H10301"}));

    const ProgramResult several =
        RunTwdecode({"--format", "tsv", "--imprime", "4567", "37:00000023AF"});
    const std::vector<std::string> severalCells = TsvCells(OutputLines(several.out).at(1));
    EXPECT_EQ(std::vector<std::string>(severalCells.end() - 8, severalCells.end()),
              (Cells{"4567", "format", "H10304,H10302,MDI37", "35", "", "", "", ""}));
}

TEST(PrintedNumberProgram, JsonGivesEveryReadingAndTheFrameTheCardSent) {
    const ProgramResult result = RunTwdecode({"--format", "json", "--imprime", "123/4567",
                                              "26:109DC51", "24:BD88EB", "26:0", "26:2F623AF"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = OutputLines(result.out);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_TRUE(lines[0].ends_with(
        R"("imprime":{"texte":"123/4567","statut":"defaut","lectures":[{"defaut":)"
        R"("fils_d0_d1_inverses","format":"H10301","code_site":123,"numero_carte":4567,)"
        R"("trame":"26:2F623AE"}],"bits_numero":[],"formats_incorrects":[]}})"))
        << lines[0];
    EXPECT_TRUE(lines[1].ends_with(
        R"("lectures":[{"defaut":"bits_manquants_fin","defaut_bits":2,"format":"H10301",)"
        R"("code_site":123,"numero_carte":4567,"trame":"26:2F623AE"}],"bits_numero":[],)"
        R"("formats_incorrects":[]}})"))
        << lines[1];
    EXPECT_TRUE(lines[2].ends_with(R"("imprime":{"texte":"123/4567","statut":"aucun",)"
                                   R"("lectures":[],"bits_numero":[],"formats_incorrects":[]}})"))
        << lines[2];
    EXPECT_TRUE(lines[3].ends_with(R"("lectures":[],"bits_numero":[[13,25]],)"
                                   R"("formats_incorrects":["H10301"]}})"))
        << lines[3];

    const ProgramResult data =
        RunTwdecode({"--format", "json", "--imprime", "8065495", "26:2F623AE"});
    EXPECT_NE(data.out.find(R"("lectures":[{"defaut":null,"format":null,"bits_donnees":24,)"
                            R"("code_site":null,"numero_carte":8065495,"trame":"26:2F623AE"}])"),
              std::string::npos)
        << data.out;
}

TEST(PrintedNumberProgram, AReadInALogIsMatchedToo) {
    const ProgramResult result =
        RunTwdecode({"--chercher", "--imprime", "123/4567"},
                    "2026-12-01 08:14:02 porte 3 lecture 26:109DC51 refusée\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("  Le numéro imprimé correspond si les fils D0 et D1 sont "
                              "inversés : H10301, code site 123, numéro 4567\n"),
              std::string::npos)
        << result.out;
}

} // namespace
} // namespace twdecode::testing
