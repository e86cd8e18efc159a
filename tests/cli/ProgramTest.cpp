// The built program, run as a technician or a script runs it.
#include "ProgramRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace twdecode::testing {
namespace {

// Closes the message of a usage fault, one that ends with status 2. Faults in a value or a read
// end with 1 and are compared without it.
const std::string TryHelp = "Essayez « twdecode --help ».\n";

struct StatusRow {
    std::vector<std::string> arguments;
    std::string input;
    int status;
};

// The status tells three cases apart: 0 when all went well, 1 when a read, a file or a value to
// encode was refused, 2 when the command line itself makes no sense. So site 256 gives 1, being a
// number too large for eight bits, while site x gives 2, being no number.
TEST(Program, ExitsWithZeroOneOrTwo) {
    const StatusRow table[] = {
        {{"26.0.0.128.235.136.189"}, "", 0},
        {{}, "26:2F623AE\n\n# commentaire\n0b101\n", 0},
        {{"--magnetique", "67.33.9.135.101.67.33"}, "", 0},
        {{}, "26:2F623AE\n26:2G\n", 1},
        {{"26:2F623AE", "26"}, "", 1},
        {{"-f", "/nonexistent/journal.txt"}, "", 1},
        {{"--encoder", "H10301", "--code-systeme", "123", "--numero-carte", "4567"}, "", 0},
        {{"--encoder", "H10301", "--code-systeme", "256", "--numero-carte", "1"}, "", 1},
        {{"--encoder", "H10301", "--numero-carte", "1"}, "", 2},
        {{"--encoder", "H10302", "--code-systeme", "1", "--numero-carte", "1"}, "", 2},
        {{"--encoder", "H10301", "--code-systeme", "x", "--numero-carte", "1"}, "", 2},
        {{"--encoder", "H99999", "--numero-carte", "1"}, "", 2},
        {{"--encoder", "2", "--numero-carte", "0"}, "", 2},
        {{"--encoder", "26", "--partage", "8/15", "--code-systeme", "1", "--numero-carte", "1"},
         "",
         2},
        {{"--encoder", "H10301", "--code-systeme", "1", "--numero-carte", "1", "26:0"}, "", 2},
        {{"--format", "xml", "26:0"}, "", 2},
        {{"--partage", "8-16", "26:0"}, "", 2},
        {{"--partage", "8/65", "26:0"}, "", 2},
        {{"--partage"}, "", 2},
        {{"--inconnue"}, "", 2},
        {{"--code-systeme", "1"}, "", 2},
        {{"--magnetique", "--partage", "8/16"}, "", 2},
        {{"--help"}, "", 0},
        {{"--version"}, "", 0},
    };
    for (const StatusRow& row : table) {
        std::string command;
        for (const std::string& argument : row.arguments) {
            command += argument + " ";
        }
        SCOPED_TRACE(command);
        const ProgramResult result = RunTwdecode(row.arguments, row.input);
        EXPECT_EQ(result.status, row.status) << result.err;
        EXPECT_EQ(result.err.empty(), row.status == 0) << result.err;
    }
}

// Standard output must stay empty once the command line is refused. The name h10302 comes back as
// H10302, so a format is found whatever the case and printed in its own spelling. The last row
// fails because 8 + 15 makes 23, and a 26-bit frame has 24 bits between its two parity bits.
TEST(Program, UsageFaultsSayWhatIsWrongAndPointToTheHelp) {
    const std::pair<std::vector<std::string>, std::string> table[] = {
        {{"--inconnue"}, "twdecode : option inconnue : --inconnue\n"},
        {{"--format", "xml"}, "twdecode : --format xml : attendu texte, tsv ou json\n"},
        {{"--partage", "8-16"},
         "twdecode : --partage 8-16 : attendu deux nombres de 0 à 64 séparés par /, comme 8/16, "
         "ou un seul, comme 8\n"},
        {{"--fichier"}, "twdecode : --fichier demande une valeur\n"},
        {{"--encoder", "H10301", "--numero-carte", "1"},
         "twdecode : --encoder H10301 demande --code-site\n"},
        {{"--encoder", "h10302", "--code-systeme", "1", "--numero-carte", "1"},
         "twdecode : code site 1 : H10302 n'a pas de code site\n"},
        {{"--encoder", "H99999", "--numero-carte", "1"},
         "twdecode : --encoder H99999 : format inconnu (twdecode --liste-formats les donne "
         "tous), ou une longueur de 3 à 48 pour la parité standard\n"},
        {{"--encoder", "26", "--partage", "8/15", "--code-systeme", "1", "--numero-carte", "1"},
         "twdecode : --partage 8/15 : 24 bits entre les bits de parité à partager\n"},
    };
    for (const auto& [arguments, message] : table) {
        SCOPED_TRACE(message);
        const ProgramResult result = RunTwdecode(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, message + TryHelp);
        EXPECT_EQ(result.out, "");
    }
}

// The largest value of a field of n bits is 2^n - 1: 8 bits give 255, 12 give 4095, 16 give 65535.
// The run of nines does not fit in 64 bits, yet it is reported as too large with its digits
// intact, not as an unreadable number. In the last row, 26 alone means standard parity with no
// split given, which shares the 24 bits as 12 and 12.
TEST(Program, AValueTooLargeForItsFieldNamesTheFieldAndItsLargestValue) {
    const std::pair<std::vector<std::string>, std::string> table[] = {
        {{"--encoder", "H10301", "--code-systeme", "256", "--numero-carte", "1"},
         "twdecode : code site 256 : au plus 255 (8 bits) en H10301\n"},
        {{"--encoder", "H10301", "--code-systeme", "1", "--numero-carte", "65536"},
         "twdecode : numéro de carte 65536 : au plus 65535 (16 bits) en H10301\n"},
        {{"--encoder", "C1000-35", "--code-systeme", "99999999999999999999999", "--numero-carte",
          "1"},
         "twdecode : code site 99999999999999999999999 : au plus 4095 (12 bits) en C1000-35\n"},
        {{"--encoder", "26", "--code-systeme", "4096", "--numero-carte", "1"},
         "twdecode : code système 4096 : au plus 4095 (12 bits) en 26 bits\n"},
    };
    for (const auto& [arguments, message] : table) {
        SCOPED_TRACE(message);
        const ProgramResult result = RunTwdecode(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, message);
        EXPECT_EQ(result.out, "");
    }
}

TEST(Program, ABadReadIsNamedByFileAndLineAndTheOthersAreStillDecoded) {
    const std::string journal = TemporaryFile("journal.txt", "# relevé du 15\n"
                                                             "26.0.0.128.235.136.189\n"
                                                             "26.0.0.300.235.136.189\r\n"
                                                             "\n"
                                                             "37:0x1\r\n"
                                                             "26:2F623AE");
    const ProgramResult result =
        RunTwdecode({"--format", "tsv", "-f", journal, "0b1x", "-"}, "mauvais\n0b101\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "twdecode : " + journal + ":3: octet 4 : 300 dépasse 255\n" +
                              "twdecode : argument:1: « 0b1x » : seuls 0 et 1 suivent 0b\n" +
                              "twdecode : -:1: « mauvais » : forme inconnue ; attendu sept octets "
                              "(26.0.0.128.235.136.189), longueur:hex (26:2F623AE), hex "
                              "(2F623AE) ou 0b suivi des bits\n");
    const std::vector<std::string> lines = OutputLines(result.out);
    ASSERT_EQ(lines.size(), 5U);
    const std::pair<std::size_t, std::vector<std::string>> origins[] = {
        {1, {journal, "2", "26.0.0.128.235.136.189"}},
        {2, {journal, "5", "37:0x1"}},
        {3, {journal, "6", "26:2F623AE"}},
        {4, {"-", "2", "0b101"}},
    };
    // The third column holds the read as typed: 37:0x1 keeps its prefix and has lost the carriage
    // return that followed it in the file.
    for (const auto& [index, origin] : origins) {
        const std::vector<std::string> columns = TsvCells(lines[index]);
        EXPECT_EQ(std::vector<std::string>(columns.begin(), columns.begin() + 3), origin);
    }
}

// A wrong formats.toml of the user's stops what needs card formats, with
// its file, its line and the way to do without it; magnetic tracks and
// keypad frames need none and run.
TEST(Program, AWrongUserFormatFileStopsOnlyWhatNeedsCardFormats) {
    const std::string file =
        TemporaryFile("configuration-cassee/tarvelwiegand/formats.toml", "[[format]]\nnom = 3\n");
    const Environment broken{.noColour = false,
                             .standardOutput = {},
                             .configHome = file.substr(0, file.rfind("/tarvelwiegand/"))};
    for (const std::vector<std::string>& needs :
         {std::vector<std::string>{"26:2F623AE"},
          {"--liste-formats"},
          {"--encoder", "H10301", "--code-site", "1", "--numero-carte", "2"}}) {
        const ProgramResult result = RunTwdecode(needs, "", broken);
        EXPECT_EQ(result.status, 2) << needs.front();
        // The file as the system names it (under Wine, Z:\ and backslashes).
        EXPECT_TRUE(result.err.starts_with("twdecode : ")) << result.err;
        EXPECT_NE(result.err.find("configuration-cassee"), std::string::npos) << result.err;
        EXPECT_TRUE(result.err.ends_with(
            "formats.toml, ligne 2 : nom : attendu un texte entre guillemets\n"
            "Ce fichier de formats du site est lu à chaque lancement : corrigez-le, ou "
            "renommez-le pour n'employer que les formats intégrés.\n"))
            << result.err;
    }
    for (const std::vector<std::string>& needsNone :
         {std::vector<std::string>{"--magnetique", "67.33.9.135.101.67.33"},
          {"--encoder", "touche", "--touche", "5"},
          {"--encoder", "pin", "--pin", "12"}}) {
        const ProgramResult result = RunTwdecode(needsNone, "", broken);
        EXPECT_EQ(result.status, 0) << needsNone.front() << result.err;
        EXPECT_EQ(result.err, "");
    }
}

TEST(Program, AFileThatCannotBeOpenedIsNamedAndTheRunGoesOn) {
    const ProgramResult result = RunTwdecode({"-f", "/nonexistent/journal.txt", "26:2F623AE"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "twdecode : /nonexistent/journal.txt: ouverture impossible : fichier introuvable\n");
    EXPECT_NE(result.out.find("H10301"), std::string::npos);
}

// Linux opens a folder and fails at the first read, Windows refuses it at the
// open: a technician reads the same either way.
TEST(Program, AFolderGivenAsAFileIsNamedAndTheRunGoesOn) {
    // The file is there to make the folder: TemporaryFile creates the folders of the name, and
    // cutting at the last slash leaves the folder's path.
    const std::string file = TemporaryFile("dossier/journal.txt", "");
    const std::string folder = file.substr(0, file.rfind('/'));
    const ProgramResult result = RunTwdecode({"-f", folder, "26:2F623AE"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "twdecode : " + folder + ": lecture impossible : c'est un dossier\n");
    EXPECT_NE(result.out.find("H10301"), std::string::npos);
}

// File names travel as UTF-8 from the command line to the system and back
// into the output, whatever the letters.
TEST(Program, FileNamesInAnyAlphabetOpenAndPrintAsGiven) {
    for (const std::string name : {"journal-été.txt", "журнал.txt"}) {
        const std::string path = TemporaryFile(name, "26:2F623AE\n");
        const ProgramResult result = RunTwdecode({"--format", "tsv", "-f", path});
        EXPECT_EQ(result.status, 0) << name << result.err;
        const std::vector<std::string> lines = OutputLines(result.out);
        ASSERT_EQ(lines.size(), 2U) << name;
        EXPECT_EQ(TsvCells(lines[1]).at(0), path);
    }
}

// A line over 4096 characters is dropped whole. The rest of its 5000 characters must not come back
// as a second line, which would give another error and number the good read 3 in place of 2.
TEST(Program, AnOverlongLineIsRefusedAndTheNextOneRead) {
    const ProgramResult result =
        RunTwdecode({"--format", "tsv"}, std::string(5000, '7') + "\n26:2F623AE\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "twdecode : -:1: ligne de plus de 4096 caractères, ignorée\n");
    ASSERT_EQ(OutputLines(result.out).size(), 2U);
    EXPECT_EQ(TsvCells(OutputLines(result.out)[1])[1], "2");
}

TEST(Program, TsvHasOneHeaderAndTheSameColumnsOnEveryLine) {
    const ProgramResult result = RunTwdecode(
        {"--format", "tsv", "26.0.0.128.235.136.189", "37:0", "35:0", "1:1", "2:0", "48:1"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = OutputLines(result.out);
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[0], "source\tligne\tentree\tlongueur\tbits\thex\toctets\tpartage\t"
                        "code_systeme\tnumero_carte\tparite\tbits_faux\tformat\tformat_statut\t"
                        "format_rang\tformat_groupe\tformat_code_site\tformat_numero_carte\t"
                        "format_niveau\tformat_oem\tformat_bits_faux\tbits_apres_trame\tcontexte\t"
                        "calculee_pour\tformat_indiscernable_de\ttouche\ttouche_controle\t"
                        "touche_bits_faux\tpin_binaire\tpin_bcd\tcode_pin\tcode_pin_fin\t"
                        "format_controles_faux\ttrame_rang\tautre_donnee\tautre_donnee_possible");
    for (const std::string& line : lines) {
        EXPECT_EQ(TsvCells(line).size(), 36U) << line;
    }
    EXPECT_EQ(lines[1], "argument\t1\t26.0.0.128.235.136.189\t26\t10111101100010001110101110\t"
                        "2F623AE\t26.0.0.128.235.136.189\t12/12\t1969\t471\tcorrecte\t\t"
                        "H10301\tprobable\t1\tcorrects\t123\t4567\t\t\t\t\t\t\tind26"
                        "\t\t\t\t\t\t\t\t\t\t\t");
    // Of the 37-bit formats only P10004, which checks nothing, reads zeros:
    // a possible format.
    EXPECT_EQ(lines[2], "argument\t2\t37:0\t37\t" + std::string(37, '0') +
                            "\t0000000000\t37.0.0.0.0.0.0\t17/18\t0\t0\tincorrecte\t37\t"
                            "P10004\tpossible\t1\tsans_controle\t0\t0\t\t\t\t\t\t\t"
                            "\t\t\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(TsvCells(lines[3])[11], "35") << "standard check of a 35-bit frame of zeros";
    EXPECT_EQ(TsvCells(lines[3])[12], "") << "no format of 35 bits reads zeros";
    EXPECT_EQ(TsvCells(lines[4])[10], "") << "no parity check below 3 bits";
    EXPECT_EQ(TsvCells(lines[5])[7], "0/0");
}

TEST(Program, WithAChosenSplitTheWorkedExampleGives123And4567) {
    const ProgramResult result =
        RunTwdecode({"--format", "tsv", "--partage", "8/16", "26:2F623AE"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> columns = TsvCells(OutputLines(result.out).at(1));
    EXPECT_EQ(columns[7], "8/16");
    EXPECT_EQ(columns[8], "123");
    EXPECT_EQ(columns[9], "4567");
    // Frames reach 64 bits, and so may a split.
    const ProgramResult wide =
        RunTwdecode({"--format", "tsv", "--partage", "27/27", "56:8000000000001F"});
    ASSERT_EQ(wide.status, 0) << wide.err;
    // The last five bits of the frame are ones. The final one is the parity bit, so the 27-bit
    // card number ends in 1111, which is 15. The split 27/27 fills the 54 bits between the parity
    // bits of a 56-bit frame.
    EXPECT_EQ(TsvCells(OutputLines(wide.out).at(1))[9], "15");
}

TEST(Program, JsonIsOneObjectPerLineWithStableKeys) {
    const ProgramResult result = RunTwdecode({"--format", "json", "26:2F623AE", "37:1"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = OutputLines(result.out);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0],
              R"({"source":"argument","ligne":1,"entree":"26:2F623AE","longueur":26,)"
              R"("bits":"10111101100010001110101110","hex":"2F623AE",)"
              R"("octets":"26.0.0.128.235.136.189","partage":"12/12",)"
              R"("code_systeme":1969,"numero_carte":471,"parite":"correcte",)"
              R"("bits_faux":[],"formats":[{"format":"H10301","rang":1,)"
              R"("groupe":"corrects","probable":true,"indiscernable_de":["ind26"],)"
              R"("code_site":123,"numero_carte":4567,"bits_faux":[]},{"format":"ind26","rang":2,)"
              R"("groupe":"corrects","code_site":1969,"numero_carte":471,)"
              R"("bits_faux":[]}]})");
    EXPECT_NE(lines[1].find(R"("formats":[{"format":"H10304","rang":1,"groupe":"corrects",)"
                            R"("probable":true,"indiscernable_de":["H10302"],"code_site":0,)"
                            R"("numero_carte":0,"bits_faux":[]},)"
                            R"({"format":"H10302","rang":2,"groupe":"corrects","numero_carte":0,)"),
              std::string::npos)
        << lines[1];
    // A failing candidate names each failing check after its wrong bits.
    EXPECT_NE(lines[1].find(R"({"format":"HGen37","rang":6,"groupe":"incorrects",)"
                            R"("numero_carte":0,"bits_faux":[3],"controles_faux":[)"
                            R"({"type":"parite","bit":3,"parite":"impaire",)"
                            R"("sur":[7,11,15,19,23,27,31,35]}]}])"),
              std::string::npos)
        << lines[1];
}

TEST(Program, JsonEscapesTheFileNames) {
    if (ProgramIsForWindows()) {
        GTEST_SKIP() << "Windows refuses a quote, a backslash or a tab in a file name";
    }
    // The name on disk holds a real quote, backslash and tab, since the compiler resolves the
    // escapes here. The raw string below holds the JSON escapes, the tab in its four-digit
    // hexadecimal form.
    const std::string odd = TemporaryFile("a\"b\\c\td.txt", "2:0\n");
    const ProgramResult escaped = RunTwdecode({"--format", "json", "-f", odd});
    EXPECT_NE(escaped.out.find(R"(a\"b\\c\u0009d.txt")"), std::string::npos) << escaped.out;
    EXPECT_NE(escaped.out.find(R"("parite":null,"bits_faux":[],"formats":[]})"), std::string::npos)
        << escaped.out;
}

// Here the seven numbers carry no length: all of them hold four-bit characters, read from the last
// number to the first, low half before high half. 27 is 0x1B and gives 11 then 1, shown as ; and
// 1, and 50 is 0x32 and gives 2 then 3. `piste` writes each value in decimal, so 11, 13 and 15
// take two digits there, while `caracteres` gives them one character each.
TEST(Program, MagneticReadsShowTheTrackInEveryFormat) {
    const std::string sentinels = "0.0.0.245.212.50.27";
    const ProgramResult json = RunTwdecode({"--magnetique", "--format", "json", sentinels});
    EXPECT_EQ(json.out, R"({"source":"argument","ligne":1,"entree":"0.0.0.245.212.50.27",)"
                        R"("octets":"0.0.0.245.212.50.27","piste":"11123413515000000",)"
                        R"("caracteres":";1234=5?000000"})"
                        "\n");
    const ProgramResult tsv = RunTwdecode({"--magnetique", "--format", "tsv", sentinels});
    EXPECT_EQ(tsv.out, "source\tligne\tentree\toctets\tpiste\tcaracteres\n"
                       "argument\t1\t0.0.0.245.212.50.27\t0.0.0.245.212.50.27\t"
                       "11123413515000000\t;1234=5?000000\n");
    const ProgramResult text = RunTwdecode({"--magnetique", "67.33.9.135.101.67.33"});
    EXPECT_EQ(text.out, "argument:1  67.33.9.135.101.67.33\n"
                        "  Contenu de la piste  12345678901234\n"
                        "  Caractères           12345678901234\n");
}

// The whole block is compared, so labels, alignment and line order are fixed here. The read came
// through standard input, which is why its source is a dash.
TEST(Program, TheTextBlockOfTheWorkedExample) {
    const ProgramResult result = RunTwdecode({}, "26.0.0.128.235.136.189\n");
    EXPECT_EQ(result.out,
              "-:1  26.0.0.128.235.136.189\n"
              "  Format probable      H10301 — code site 123, numéro de carte 4567, parité "
              "correcte, indiscernable de ind26\n"
              "  Longueur             26 bits\n"
              "  Bits                 0b10111101100010001110101110\n"
              "  Hexadécimal          26:2F623AE\n"
              "  Sept octets          26.0.0.128.235.136.189\n"
              "  Partage              12/12\n"
              "  Code système         1969\n"
              "  Numéro de carte      471\n"
              "  Parité standard      correcte\n"
              "  ind26                code site 1969, numéro de carte 471, parité correcte\n");
}

// The likely format first, then the generic lines, then the other formats in
// rank order, each failure named: for the worked example with a wrong parity
// bit, a 32-bit read with only unchecked formats, and a 37-bit read.
TEST(Program, TheLikelyFormatComesFirstAndTheOthersInRankOrder) {
    // Keeps the lines that report a format: those starting with Format, and those with a two-space
    // indent that speak of parity or of nothing to check. The standard parity line speaks of
    // parity too but belongs to no format, hence its exclusion.
    const auto formatLines = [](const std::string& out) {
        std::vector<std::string> kept;
        for (const std::string& line : OutputLines(out)) {
            if (line.starts_with("  Format") || (line.starts_with("  ") && line[2] != ' ' &&
                                                 line.find(" — ") == std::string::npos &&
                                                 (line.find("parité") != std::string::npos ||
                                                  line.find("vérifier") != std::string::npos) &&
                                                 !line.starts_with("  Parité standard"))) {
                kept.push_back(line);
            }
        }
        return kept;
    };
    // The worked example with its last bit turned from 0 to 1. The thirteen bits it closes now
    // hold eight ones where an odd count is wanted, so bit 26 fails, for H10301 and ind26 alike.
    const ProgramResult wrong = RunTwdecode({"26:2F623AF"});
    EXPECT_EQ(wrong.status, 0) << "a wrong parity bit is shown, not refused, without --verifier";
    EXPECT_EQ(formatLines(wrong.out),
              (std::vector<std::string>{
                  "  Format probable      aucun : aucun format de 26 bits n'a tous ses contrôles "
                  "corrects",
                  "  H10301               code site 123, numéro de carte 4567, parité incorrecte : "
                  "bit 26",
                  "  ind26                code site 1969, numéro de carte 471, parité incorrecte : "
                  "bit 26"}));
    // 0x12345678 lets the fields be followed by hand: bits 2 to 13 are 0x246, or 582, and bits 14
    // to 32 are 0x45678, or 284280. HPP32 has no check to pass, so it is reported as possible and
    // not as probable.
    const ProgramResult unchecked = RunTwdecode({"32:12345678"});
    const std::vector<std::string> lines = OutputLines(unchecked.out);
    ASSERT_GE(lines.size(), 2U);
    // HCP32 leaves 26 to 32 at 0: this frame's ones there rule it out.
    EXPECT_EQ(
        lines[1],
        "  Format possible      HPP32 — code site 582, numéro de carte 284280, rien à vérifier");
    // HCP32 reads bits 2 to 25, 0x2468AC or 2386092. The seven bits after them are 1111000, so the
    // four ones, bits 26 to 29, are named.
    EXPECT_NE(unchecked.out.find("  HCP32                numéro de carte 2386092, bits inutilisés "
                                 "non nuls : bits 26 à 29\n"),
              std::string::npos)
        << unchecked.out;
    // Kastle takes its level from bits 3 to 7, 01001 or 9, its site from bits 8 to 15, 00011010 or
    // 26, and its card number from bits 16 to 31, 0x2B3C or 11068. Bit 2 is 0 and is named as a
    // required bit, apart from the two parity bits.
    EXPECT_NE(unchecked.out.find("  Kastle               code site 26, numéro de carte 11068, "
                                 "niveau d'émission 9, parité incorrecte : bits 1 et 32, bit "
                                 "exigé incorrect : bit 2\n"),
              std::string::npos)
        << unchecked.out;
    const ProgramResult thirtySeven = RunTwdecode({"37:1"});
    EXPECT_EQ(OutputLines(thirtySeven.out).at(1),
              "  Format probable      H10304 — code site 0, numéro de carte 0, parité correcte, "
              "indiscernable de H10302");
    EXPECT_NE(thirtySeven.out.find("  HGen37               numéro de carte 0, parité incorrecte : "
                                   "bit 3\n"),
              std::string::npos);
    EXPECT_EQ(OutputLines(RunTwdecode({"41:0"}).out).at(1),
              "  Format probable      aucun format connu de 41 bits");
}

// Every kind of failing check is named on its format's line.
TEST(Program, EachFailingCheckIsNamed) {
    struct Row {
        std::string read;
        std::string line;
    };
    // The reads are chosen so that different checks fail. 40:F000000001 has its first four bits
    // set as required, so the control byte alone fails; 40:0 fails on those four bits and its zero
    // control byte passes. 37:1F00000000 starts with five ones, so its first four-bit digit is 15,
    // beyond 9, and the number is given as unreadable.
    const std::vector<Row> table = {
        {"40:F000000001", "  P10001               code site 0, numéro de carte 0, octet de "
                          "contrôle incorrect : bits 33 à 40"},
        {"40:0", "  P10001               code site 0, numéro de carte 0, bits exigés "
                 "incorrects : bits 1 à 4"},
        {"36:0", "  S12906b              code site 0, numéro de carte 0, parité incorrecte : bit "
                 "1, code site 0 au lieu de 217"},
        {"37:1F00000000", "  H10320               numéro de carte illisible, parité "
                          "incorrecte : bits 35 et 36, numéro de carte : chiffre BCD au-delà de "
                          "9"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.read);
        const ProgramResult result = RunTwdecode({row.read});
        ASSERT_EQ(result.status, 0) << result.err;
        // The line feed added to the expected text proves that the line ends there, with no
        // further check named.
        EXPECT_NE(result.out.find(row.line + "\n"), std::string::npos) << result.out;
    }
}

// --tous-formats: one line per candidate, ranked; a read without a format of
// its length still has its line.
TEST(Program, EveryFormatGivesOneTsvLinePerCandidateWithItsRank) {
    const ProgramResult result =
        RunTwdecode({"--format", "tsv", "--tous-formats", "26:2F623AE", "35:0", "3:0"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = OutputLines(result.out);
    ASSERT_EQ(lines.size(), 5U);
    const auto cells = [&](std::size_t line) {
        const std::vector<std::string> all = TsvCells(lines[line]);
        EXPECT_EQ(all.size(), 36U);
        return std::vector<std::string>(all.begin() + 12, all.begin() + 21);
    };
    using Row = std::vector<std::string>;
    EXPECT_EQ(cells(1), (Row{"H10301", "probable", "1", "corrects", "123", "4567", "", "", ""}));
    EXPECT_EQ(cells(2), (Row{"ind26", "", "2", "corrects", "1969", "471", "", "", ""}));
    EXPECT_EQ(cells(3), (Row{"C1000-35", "", "1", "incorrects", "0", "0", "", "", "1,35"}));
    EXPECT_EQ(cells(4), (Row(9, "")));
    EXPECT_EQ(TsvCells(lines[2])[1], "1") << "both lines are the first read's";
    const ProgramResult text = RunTwdecode({"--tous-formats", "26:2F623AE"});
    EXPECT_EQ(text.status, 2);
    EXPECT_NE(text.err.find("--tous-formats va avec --format tsv"), std::string::npos);
}

// --format-carte: that format only; a read of another length is an error
// for that read, and the others go on.
TEST(Program, OneFormatOnlyRefusesAReadOfAnotherLength) {
    // IND26 is matched whatever the case and printed as ind26. With the other formats set aside
    // there is nothing to confuse it with, so the line ends without the `indiscernable de` part.
    const ProgramResult result = RunTwdecode({"--format-carte", "IND26", "26:2F623AE", "34:1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(
        OutputLines(result.out).at(1),
        "  Format probable      ind26 — code site 1969, numéro de carte 471, parité correcte");
    EXPECT_EQ(result.out.find("H10301"), std::string::npos);
    EXPECT_EQ(result.err,
              "twdecode : argument:2: une lecture de 34 bits n'est pas du format ind26, de 26 "
              "bits\n");
    // A bare hex value is read at the format's length when it has it.
    const ProgramResult bare =
        RunTwdecode({"--format-carte", "H10306", "--format", "tsv", "0x200a9dfea"});
    // The highest one of 0x200a9dfea is the 34th bit from the right. Its nine hex digits could
    // stand for 36 bits, so counting digits would not give the length.
    EXPECT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(TsvCells(OutputLines(bare.out).at(1))[12], "H10306");
    const ProgramResult unknown = RunTwdecode({"--format-carte", "H99", "26:2F623AE"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.starts_with("twdecode : --format-carte H99 : format inconnu"))
        << unknown.err;
}

// With --format-carte the table keeps that format's reading when its checks
// fail, and the text names the format whose check fails.
TEST(Program, OneFormatOnlyKeepsItsColumnsWhenItsCheckFails) {
    const ProgramResult tsv =
        RunTwdecode({"--format-carte", "H10301", "--format", "tsv", "26:2F623AF"});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    // The status cell is empty because bit 26 fails, yet the fields 123 and 4567 are still given,
    // so a script finds its values in place.
    const std::vector<std::string> cells = TsvCells(OutputLines(tsv.out).at(1));
    EXPECT_EQ(
        std::vector<std::string>(cells.begin() + 12, cells.begin() + 21),
        (std::vector<std::string>{"H10301", "", "1", "incorrects", "123", "4567", "", "", "26"}));
    const ProgramResult text = RunTwdecode({"--format-carte", "H10301", "26:2F623AF"});
    EXPECT_EQ(OutputLines(text.out).at(1),
              "  Format probable      aucun : H10301 n'a pas tous ses contrôles corrects");
}

// A format whose field has one value fails on a frame without it, checks
// passing otherwise: each output names the bits that differ from the value.
TEST(Program, AFixedValueNotMetGivesItsBitsInEveryOutput) {
    // S12906b with code site 217 ^ 224: bits 2 to 4 flipped, its parity kept.
    const std::string read = "36:9CE000004";
    const ProgramResult text = RunTwdecode({read});
    EXPECT_NE(text.out.find("  S12906b              code site 57, numéro de carte 2, code site "
                            "57 au lieu de 217\n"),
              std::string::npos)
        << text.out;
    const ProgramResult tsv = RunTwdecode({"--format", "tsv", "--tous-formats", read});
    const std::vector<std::string> lines = OutputLines(tsv.out);
    const auto s12906b = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return TsvCells(line).at(12) == "S12906b";
    });
    ASSERT_NE(s12906b, lines.end()) << tsv.out;
    EXPECT_EQ(TsvCells(*s12906b).at(20), "2,3,4");
    EXPECT_EQ(TsvCells(*s12906b).at(32), "valeur_fixe code_site bits 2-4 attendu 217 lu 57");
    const ProgramResult json = RunTwdecode({"--format", "json", read});
    EXPECT_NE(json.out.find(R"({"format":"S12906b","rang":2,"groupe":"incorrects","code_site":57,)"
                            R"("numero_carte":2,"bits_faux":[2,3,4],"controles_faux":[)"
                            R"({"type":"valeur_fixe","champ":"code_site","bits":[2,3,4],)"
                            R"("attendu":217,"lu":57}]})"),
              std::string::npos)
        << json.out;
}

// --decimal 3+5 gives one frame per format that holds the two values; each
// says which format it was built for, even where two formats build the same
// frame (H10306 and N10002) or read it with the same checks (WIE32 and
// HPP32), and reads first as that format; no other read says so.
TEST(Program, EachDecimalFrameNamesTheFormatItWasBuiltFor) {
    const std::vector<std::string> read = {"--decimal", "3+5", "12304567"};
    const auto run = [&](const std::string& format) {
        std::vector<std::string> arguments = read;
        arguments.insert(arguments.end(), {"--format", format});
        const ProgramResult result = RunTwdecode(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    };
    const std::string builtFor = "\"calculee_pour\":\"";
    const auto jsonName = [&](const std::string& line) {
        const std::size_t at = line.find(builtFor);
        return at == std::string::npos
                   ? std::string()
                   : line.substr(at + builtFor.size(),
                                 line.find('"', at + builtFor.size()) - at - builtFor.size());
    };
    std::vector<std::string> fromText;
    const std::string label = "  Trame calculée pour  ";
    const std::vector<std::string> text = OutputLines(run("texte"));
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i].starts_with(label)) {
            fromText.push_back(text[i].substr(label.size()));
            const std::string likeliest = text[i + 1].substr(0, 23);
            EXPECT_TRUE(likeliest == "  Format probable      " ||
                        likeliest == "  Format possible      ")
                << text[i + 1];
            EXPECT_TRUE(text[i + 1].substr(23).starts_with(fromText.back() + " — code site 123, "))
                << text[i] << "\n"
                << text[i + 1];
        }
    }
    std::vector<std::string> fromTsv;
    const std::vector<std::string> tsv = OutputLines(run("tsv"));
    ASSERT_FALSE(tsv.empty());
    const std::vector<std::string> header = TsvCells(tsv[0]);
    const auto column = static_cast<std::size_t>(
        std::find(header.begin(), header.end(), "calculee_pour") - header.begin());
    ASSERT_LT(column, header.size());
    for (std::size_t i = 1; i < tsv.size(); ++i) {
        fromTsv.push_back(TsvCells(tsv[i]).at(column));
    }
    std::vector<std::string> fromJson;
    for (const std::string& line : OutputLines(run("json"))) {
        fromJson.push_back(jsonName(line));
    }
    struct Output {
        std::string name;
        std::vector<std::string> formats;
    };
    for (const Output& output :
         {Output{"texte", fromText}, Output{"tsv", fromTsv}, Output{"json", fromJson}}) {
        SCOPED_TRACE(output.name);
        ASSERT_GE(output.formats.size(), 3U);
        EXPECT_EQ(output.formats.front(), "H10301");
        EXPECT_EQ(output.formats, fromTsv);
        std::vector<std::string> sorted = output.formats;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << "each format once";
        EXPECT_NE(std::find(sorted.begin(), sorted.end(), "N10002"), sorted.end());
        EXPECT_NE(std::find(sorted.begin(), sorted.end(), "H10306"), sorted.end());
    }
    EXPECT_EQ(RunTwdecode({"26:2F623AE"}).out.find("Trame calculée"), std::string::npos);
    EXPECT_EQ(
        TsvCells(OutputLines(RunTwdecode({"--format", "tsv", "26:2F623AE"}).out).at(1)).at(column),
        "");
    EXPECT_EQ(jsonName(RunTwdecode({"--format", "json", "26:2F623AE"}).out), "");
    // With one format, the frame built for it.
    const ProgramResult only = RunTwdecode(
        {"--decimal", "3+5", "--format-carte", "N10002", "--format", "tsv", "12304567"});
    ASSERT_EQ(OutputLines(only.out).size(), 2U) << only.out;
    EXPECT_EQ(TsvCells(OutputLines(only.out)[1]).at(column), "N10002");
}

// --verifier names a read with no probable format and a wrong standard
// parity; --erreurs-seulement prints only those.
TEST(Program, VerifyingNamesTheBadReadsAndErrorsOnlyPrintsThem) {
    const std::string path =
        TemporaryFile("verifier.txt", "26:2F623AE\n26:2F623AF\n32:12345678\n26:2G623AE\n");
    const ProgramResult plain = RunTwdecode({"-f", path});
    EXPECT_EQ(plain.status, 1) << "the short read is an error in any case";
    const ProgramResult verified = RunTwdecode({"--verifier", "--format", "tsv", "-f", path});
    EXPECT_EQ(verified.status, 1);
    // --verifier adds messages but takes nothing away: the header and the three readable lines are
    // all printed, the doubtful ones included.
    EXPECT_EQ(OutputLines(verified.out).size(), 4U);
    const std::string doubtful = "twdecode : " + path +
                                 ":2: lecture douteuse : aucun format probable et parité "
                                 "standard incorrecte (bit 26)\n";
    EXPECT_NE(verified.err.find(doubtful), std::string::npos) << verified.err;
    EXPECT_NE(verified.err.find(path + ":3: lecture douteuse"), std::string::npos)
        << "a possible format is no probable one";
    EXPECT_EQ(RunTwdecode({"--verifier", "26:2F623AE", "37:1"}).status, 0);

    const ProgramResult errorsOnly =
        RunTwdecode({"--erreurs-seulement", "--format", "tsv", "-f", path});
    EXPECT_EQ(errorsOnly.status, 1);
    const std::vector<std::string> lines = OutputLines(errorsOnly.out);
    ASSERT_EQ(lines.size(), 3U) << errorsOnly.out;
    EXPECT_EQ(TsvCells(lines[1])[1], "2");
    EXPECT_EQ(TsvCells(lines[2])[1], "3");
    EXPECT_NE(errorsOnly.err.find(path + ":4:"), std::string::npos) << "errors included";
    EXPECT_EQ(RunTwdecode({"--erreurs-seulement", "26:2F623AE"}).out, "");
}

// The way back from decoding: 123 and 4567 must give the frame the other tests start from.
// --code-systeme fills the site of H10301, which the text output calls code site.
TEST(Program, EncodesTheWorkedExampleInEveryFormat) {
    const std::vector<std::string> encode = {"--encoder", "H10301",         "--code-systeme",
                                             "123",       "--numero-carte", "4567"};
    const ProgramResult text = RunTwdecode(encode);
    EXPECT_EQ(text.out, "H10301 : code site 123, numéro de carte 4567\n"
                        "  Sept octets          26.0.0.128.235.136.189\n"
                        "  Hexadécimal          26:2F623AE\n"
                        "  Bits                 0b10111101100010001110101110\n");
    std::vector<std::string> tsv = encode;
    tsv.insert(tsv.end(), {"--format", "tsv"});
    EXPECT_EQ(RunTwdecode(tsv).out,
              "format\tcode_systeme\tnumero_carte\tlongueur\tbits\thex\toctets\tniveau\toem\t"
              "touche\tpin\tpin_codage\n"
              "H10301\t123\t4567\t26\t10111101100010001110101110\t2F623AE\t"
              "26.0.0.128.235.136.189\t\t\t\t\t\n");
    std::vector<std::string> json = encode;
    json.insert(json.end(), {"--format", "json"});
    EXPECT_EQ(RunTwdecode(json).out,
              R"({"format":"H10301","code_systeme":123,"numero_carte":4567,"longueur":26,)"
              R"("bits":"10111101100010001110101110","hex":"2F623AE",)"
              R"("octets":"26.0.0.128.235.136.189","code_site":123,"niveau":null,"oem":null})"
              "\n");
    // The standard parity with the split 8/16 is the same card.
    const ProgramResult standard =
        RunTwdecode({"--encoder", "26", "--partage", "8/16", "--code-systeme", "123",
                     "--numero-carte", "4567", "--format", "tsv"});
    // Cell 6 is `octets`. The split puts the fields where H10301 has them and the parity bits come
    // out the same, so the seven numbers are equal.
    EXPECT_EQ(TsvCells(OutputLines(standard.out).at(1)).at(6), "26.0.0.128.235.136.189");
}

TEST(Program, ColourOnlyOnATerminalAndWithoutNoColor) {
    // A correct and a wrong read in one run show both colours: 32 is green and 1;31 is bold red,
    // each closed by the reset sequence.
    const ProgramResult terminal = RunTwdecodeOnTerminal({"26:2F623AE", "26:2F623AF"});
    EXPECT_EQ(terminal.status, 0);
    EXPECT_NE(terminal.out.find("\033[32mcorrecte\033[0m"), std::string::npos) << terminal.out;
    EXPECT_NE(terminal.out.find("\033[1;31mincorrecte : bit 26\033[0m"), std::string::npos);

    const ProgramResult noColour = RunTwdecodeOnTerminal(
        {"26:2F623AE"}, {.noColour = true, .standardOutput = {}, .configHome = {}});
    // Seeing the word first proves that output arrived; without that, the absence of escape
    // sequences would also hold for an empty text.
    EXPECT_NE(noColour.out.find("correcte"), std::string::npos);
    EXPECT_EQ(noColour.out.find('\033'), std::string::npos);

    const ProgramResult tsv = RunTwdecodeOnTerminal({"--format", "tsv", "26:2F623AE"});
    EXPECT_EQ(tsv.out.find('\033'), std::string::npos);
    EXPECT_EQ(RunTwdecode({"26:2F623AF"}).out.find('\033'), std::string::npos);
}

// A live log piped in gets each answer as its line arrives, not when the
// output block fills or the input ends.
TEST(Program, AnswersEachLineOfALiveInputAtOnce) {
    // H10301 occurs neither in the TSV header nor in the line sent, so finding it proves that the
    // line was decoded while the pipe was still open.
    EXPECT_TRUE(AnswersBeforeInputEnds({"--format", "tsv"}, "26:2F623AE\n", "H10301"));
    EXPECT_TRUE(AnswersBeforeInputEnds({"-f", "-"}, "26:2F623AE\n", "parité correcte"));
}

// /dev/full opens normally and fails on writing as a full disk would. The read itself is good, so
// the status of 1 comes from the output alone. `out` is empty here, since RunTwdecode never makes
// its own output file.
TEST(Program, AFailedWriteIsNotReportedAsSuccess) {
    const ProgramResult result =
        RunTwdecode({"--format", "tsv", "26:2F623AE"}, "",
                    {.noColour = false, .standardOutput = "/dev/full", .configHome = {}});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "twdecode : écriture impossible sur la sortie standard\n");
}

TEST(Program, VersionAndHelp) {
    EXPECT_EQ(RunTwdecode({"--version"}).out, "twdecode " TW_EXPECTED_VERSION "\n");
    const ProgramResult help = RunTwdecode({"--help"});
    // The help is searched for landmarks and not compared whole, so its wording can change as long
    // as these stay.
    for (const char* mention :
         {"Usage : twdecode", "--partage A/B", "--magnetique", "--encoder FORMAT|N",
          "--code-site X", "--numero-carte Y", "--format F", "--fichier F", "--version",
          "Exemples :", "26.0.0.128.235.136.189", "26:2F623AE", "0b10111101100010001110101110",
          "NO_COLOR", "Code de sortie"}) {
        EXPECT_NE(help.out.find(mention), std::string::npos) << mention;
    }
}

} // namespace
} // namespace twdecode::testing
