// Keypad readers through twdecode: key frames in every read form, PINs in
// one 26-bit frame, PINs gathered from the keys of consecutive lines, and
// the frames the encoder writes for a key or a PIN.
#include "ProgramRun.h"
#include "input/LineTime.h"
#include "options/Options.h"
#include "run/PinGathering.h"

#include <gtest/gtest.h>
#include <sstream>

namespace twdecode {
namespace {

using testing::ProgramResult;
using testing::RunTwdecode;

// The lines of a text that start with `label` after the indent.
std::string LinesLabelled(const std::string& text, const std::string& label) {
    std::istringstream lines(text);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("  " + label)) {
            found += line.substr(2) + "\n";
        }
    }
    return found;
}

TEST(KeypadReads, EveryReadFormOfAKeyFrameGivesItsKey) {
    const struct {
        std::vector<std::string> arguments;
        const char* keyLine;
    } reads[] = {
        {{"8:A5"}, "Touche de clavier    5 (trame de 8 bits, complément correct)\n"},
        {{"8:4B"}, "Touche de clavier    # (trame de 8 bits, complément correct)\n"},
        {{"4:5"}, "Touche de clavier    5 (trame de 4 bits, rien à vérifier)\n"},
        {{"0b1010"}, "Touche de clavier    * (trame de 4 bits, rien à vérifier)\n"},
        {{"0b10100101"}, "Touche de clavier    5 (trame de 8 bits, complément correct)\n"},
        {{"8.0.0.0.0.0.165"}, "Touche de clavier    5 (trame de 8 bits, complément correct)\n"},
        {{"--chercher", "2026-12-01 08:14:02 received 8-bit value: a5"},
         "Touche de clavier    5 (trame de 8 bits, complément correct)\n"},
        {{"--chercher", "08:14:02 lecteur 3 clavier 8:E1"},
         "Touche de clavier    1 (trame de 8 bits, complément correct)\n"},
        {{"8:A1"},
         "Touche de clavier    aucune (trame de 8 bits, complément incorrect : bit 2 ; "
         "le quartet bas dirait 1)\n"},
        {{"4:C"},
         "Touche de clavier    aucune (trame de 4 bits : 1100 n'est le code d'aucune "
         "touche)\n"},
        {{"26:2F623AE"}, ""},
        {{"9:1A5"}, ""},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.arguments.back());
        const testing::ProgramResult result = RunTwdecode(read.arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(LinesLabelled(result.out, "Touche de clavier"), read.keyLine);
    }
}

// A log's short hex is a key only when the words before it state its length.
TEST(KeypadReads, ShortHexInALogIsAKeyOnlyWithItsLengthStated) {
    const ProgramResult result =
        RunTwdecode({"--chercher"}, "received value: a5\nreceived 8-bit crc: a5\n"
                                    "reader 4-bit value: 0x5\n");
    EXPECT_EQ(result.err, "twdecode : 2 lignes sans lecture\n");
    EXPECT_NE(result.out.find("-:3  0x5\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Touche de clavier    5 (trame de 4 bits"), std::string::npos);
}

TEST(KeypadReads, TablesCarryTheKeyAndThePinInColumnsOfTheirOwn) {
    const ProgramResult tsv =
        RunTwdecode({"--format", "tsv", "8:A5", "8:A1", "4:5", "26:00009A4", "26:002468A"});
    std::istringstream lines(tsv.out);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) {
        rows.push_back(testing::TsvCells(line));
    }
    ASSERT_EQ(rows.size(), 7U) << tsv.out;
    const std::size_t key = 25;
    EXPECT_EQ(
        std::vector<std::string>(rows[0].begin() + key, rows[0].end()),
        (std::vector<std::string>{"touche", "touche_controle", "touche_bits_faux", "pin_binaire",
                                  "pin_bcd", "code_pin", "code_pin_fin", "format_controles_faux",
                                  "trame_rang", "autre_donnee", "autre_donnee_possible"}));
    const std::vector<std::vector<std::string>> keypadCells = {
        {"5", "correct", "", "", "", "", "", "", "", "", ""},
        {"", "incorrect", "2", "", "", "", "", "", "", "", ""},
        {"5", "sans_controle", "", "", "", "", "", "", "", "", ""},
        {"", "", "", "", "", "5?5", "carte", "", "", "", ""},
        {"", "", "", "1234", "", "", "", "", "", "", ""},
        {"", "", "", "", "12345", "", "", "", "", "", ""},
    };
    for (std::size_t i = 0; i < keypadCells.size(); ++i) {
        ASSERT_EQ(rows[i + 1].size(), 36U) << i;
        EXPECT_EQ(std::vector<std::string>(rows[i + 1].begin() + key, rows[i + 1].end()),
                  keypadCells[i])
            << i;
    }
    const ProgramResult json = RunTwdecode({"--format", "json", "8:A1", "26:001FFFF"});
    EXPECT_NE(
        json.out.find(R"("touche":null,"touche_controle":"incorrect","touche_bits_faux":[2]})"),
        std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find(R"("pin_possible":{"binaire":null,"erreur_lecteur":true}})"),
              std::string::npos)
        << json.out;
}

TEST(KeypadReads, APinComesAfterTheCardFormatsAndNeverDisplacesThem) {
    const ProgramResult result = RunTwdecode({"26:2002469"});
    EXPECT_NE(result.out.find("Format probable      H10301 — code site 0, numéro de carte 4660"),
              std::string::npos);
    const std::size_t formats = result.out.find("  ind26 ");
    const std::size_t pins = result.out.find("  Code PIN possible    4660 (binaire, code site 0)\n"
                                             "  Code PIN possible    01234 (BCD)\n");
    ASSERT_NE(pins, std::string::npos) << result.out;
    EXPECT_LT(formats, pins);
}

// --verifier: a key frame is doubtful when it is no key, whatever its
// standard parity says.
TEST(KeypadReads, AKeyFrameThatIsNoKeyIsDoubtful) {
    const ProgramResult result = RunTwdecode({"--verifier", "8:A5", "8:A1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "twdecode : argument:2: lecture douteuse : touche de clavier aucune "
                          "(trame de 8 bits, complément incorrect : bit 2 ; le quartet bas "
                          "dirait 1)\n");
}

// What the gathering hands on, one text per PIN.
struct Gathered {
    std::vector<std::string> pins;
    PinGathering gathering;

    explicit Gathered(std::int64_t pause = 5000)
        : gathering(pause, [this](const GatheredPin& pin) {
              static constexpr const char* Ends[] = {"#", "carte", "pause", "sans touche", "fin"};
              pins.push_back(std::string(pin.keys) + " " + std::to_string(pin.firstLine) + "-" +
                             std::to_string(pin.lastLine) + " " + Ends[static_cast<int>(pin.end)]);
          }) {}
};

TEST(PinGathering, KeysMakeAPinUntilHashACardAPauseOrALineWithoutKey) {
    const std::optional<std::int64_t> none;
    Gathered run;
    PinGathering& keys = run.gathering;
    // '#' ends it.
    keys.Key("f", 1, '1', none);
    keys.Key("f", 2, '2', none);
    keys.Key("f", 3, '#', none);
    // A card ends it.
    keys.Key("f", 4, '7', none);
    keys.CardRead();
    // Without times, the first line without a key ends it.
    keys.Key("f", 6, '8', none);
    keys.LineWithoutKey(none);
    // With times, a line without a key within the pause does not...
    keys.Key("f", 8, '4', 1000);
    keys.LineWithoutKey(5000);
    keys.Key("f", 10, '?', 6000);
    // ...one after it does.
    keys.LineWithoutKey(11001);
    // A key after the pause starts a new PIN; midnight is crossed.
    keys.Key("f", 12, '5', 86399000);
    keys.Key("f", 13, '6', 2000);
    // Another source, then the end of the input.
    keys.Key("g", 1, '9', none);
    keys.End();
    keys.CardRead();
    EXPECT_EQ(run.pins, (std::vector<std::string>{"12# 1-3 #", "7 4-4 carte", "8 6-6 sans touche",
                                                  "4? 8-10 pause", "56 12-13 fin", "9 1-1 fin"}));
}

// The pause runs from the last key: a line without a key as late as the
// pause keeps the PIN open, one later ends it.
TEST(PinGathering, ThePauseIsTheOneGivenFromTheLastKey) {
    Gathered run(2500);
    run.gathering.Key("f", 1, '1', 0);
    run.gathering.LineWithoutKey(2500);
    run.gathering.Key("f", 3, '2', 2500);
    run.gathering.LineWithoutKey(5001);
    run.gathering.Key("f", 5, '3', 5002);
    run.gathering.Key("f", 6, '4', 7503);
    run.gathering.End();
    EXPECT_EQ(run.pins, (std::vector<std::string>{"12 1-3 pause", "3 5-5 pause", "4 6-6 fin"}));
}

// Times of day wrap at midnight: from 23:59:58 to 00:00:04 six seconds
// pass, more than the pause; from 23:59:59 to 00:00:02, three, less.
TEST(PinGathering, ThePauseIsMeasuredAcrossMidnight) {
    Gathered run(5000);
    run.gathering.Key("f", 1, '1', 86398000);
    run.gathering.LineWithoutKey(86399500);
    run.gathering.Key("f", 3, '2', 4000);
    run.gathering.Key("f", 4, '3', 86399000);
    run.gathering.Key("f", 5, '4', 2000);
    run.gathering.End();
    EXPECT_EQ(run.pins, (std::vector<std::string>{"1 1-1 pause", "2 3-3 pause", "34 4-5 fin"}));
}

// A key frame that is no key is a '?' within a PIN, but starts none.
TEST(PinGathering, AFrameThatIsNoKeyOpensNoPin) {
    const std::optional<std::int64_t> none;
    Gathered run;
    run.gathering.Key("f", 1, '?', none);
    run.gathering.End();
    run.gathering.Key("f", 2, '?', 1000);
    run.gathering.Key("f", 3, '5', 2000);
    run.gathering.Key("f", 4, '?', 3000);
    run.gathering.Key("f", 5, '?', 9000);
    run.gathering.End();
    EXPECT_EQ(run.pins, (std::vector<std::string>{"5? 3-4 pause"}));
}

TEST(LineTime, FindsTheTimeOfDayALogLineCarries) {
    const struct {
        const char* line;
        std::optional<std::int64_t> milliseconds;
    } lines[] = {
        {"08:14:02 lecteur 3 clavier 8:E1", 29642000},
        {"2026-12-01 8:14:02.25 porte", 29642250},
        {"[2026-12-01T23:59:59,999] x", 86399999},
        {"porte 3 à 8:30", std::nullopt},
        {"lecture 26:2F623AE", std::nullopt},
        {"12:34:56:78", std::nullopt},
        {"123:45:56", std::nullopt},
        {"24:00:00", std::nullopt},
        {"tâche 4012:52058 puis 07:00:01", 25201000},
    };
    for (const auto& line : lines) {
        EXPECT_EQ(TimeOfLine(line.line), line.milliseconds) << line.line;
    }
}

TEST(KeypadReads, KeysOfALogAreGatheredIntoPins) {
    const std::string log = "08:14:02 lecteur 3 clavier 8:E1\n"
                            "08:14:03 lecteur 3 clavier 8:D2\n"
                            "08:14:03 porte 3 ouverte\n"
                            "08:14:05 lecteur 3 clavier 8:4B\n"
                            "08:15:00 lecteur 3 clavier 8:E1\n"
                            "08:15:09 porte 3 fermée\n"
                            "08:15:10 lecteur 3 clavier 8:D2\n"
                            "08:15:11 porte 3 lecture 26:2F623AE\n";
    const ProgramResult result = RunTwdecode({"--chercher", "--format", "json"}, log);
    std::istringstream lines(result.out);
    std::vector<std::string> pins;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"code_pin\"") != std::string::npos) {
            pins.push_back(line);
        }
    }
    EXPECT_EQ(pins,
              (std::vector<std::string>{
                  R"({"source":"-","ligne":4,"code_pin":"12#","premiere_ligne":1,"fin":"diese"})",
                  R"({"source":"-","ligne":5,"code_pin":"1","premiere_ligne":5,"fin":"pause"})",
                  R"({"source":"-","ligne":7,"code_pin":"2","premiere_ligne":7,"fin":"carte"})",
              }));
    const ProgramResult longer = RunTwdecode({"--chercher", "--pause-clavier", "10,5"}, log);
    EXPECT_NE(longer.out.find("-:7  Code PIN 12\n"
                              "  Touches              lignes 5 à 7\n"
                              "  Fin                  lecture d'une carte\n"),
              std::string::npos)
        << longer.out;
    // A frame that is no key, before any key, is reported as a read alone.
    const ProgramResult alone = RunTwdecode({"8:A4"});
    EXPECT_EQ(alone.out.find("Code PIN"), std::string::npos) << alone.out;
    const ProgramResult first = RunTwdecode({"8:A4", "8:E1", "8:A4", "8:D2"});
    EXPECT_NE(first.out.find("argument:4  Code PIN 1?2\n"
                             "  Touches              arguments 2 à 4\n"),
              std::string::npos)
        << first.out;
    // Without times, the door's line ends the first PIN.
    const ProgramResult plain = RunTwdecode({"8:E1", "8:D2", "4:C", "5"});
    EXPECT_NE(plain.out.find("argument:3  Code PIN 12?\n"), std::string::npos) << plain.out;
}

TEST(KeypadOptions, ThePauseIsReadInSeconds) {
    const struct {
        const char* typed;
        std::int64_t milliseconds;
    } pauses[] = {{"5", 5000}, {"2,5", 2500}, {"0.25", 250}, {"0", 0}, {"86400", 86400000}};
    for (const auto& pause : pauses) {
        const std::vector<const char*> arguments = {"--pause-clavier", pause.typed};
        const ParsedOptions parsed = ParseOptions(arguments);
        EXPECT_EQ(parsed.usageFault, "") << pause.typed;
        EXPECT_EQ(parsed.options.keypadPauseMilliseconds, pause.milliseconds) << pause.typed;
    }
    for (const char* wrong : {"-1", "cinq", "2,", "1.2345", "86401", ""}) {
        const std::vector<const char*> arguments = {"--pause-clavier", wrong};
        EXPECT_EQ(ParseOptions(arguments).usageFault,
                  "--pause-clavier " + std::string(wrong) +
                      " : attendu un nombre de secondes, comme 5 ou 2,5")
            << wrong;
    }
}

// Every key in both widths, and PINs both ways, read back as written.
TEST(KeypadEncoding, KeysAndPinsReadBackAsEncoded) {
    for (const char key : std::string("0123456789*#")) {
        for (const char* bits : {"4", "8"}) {
            const std::string typed(1, key);
            const ProgramResult encoded = RunTwdecode(
                {"--encoder", "touche", "--touche", typed, "--bits", bits, "--format", "tsv"});
            ASSERT_EQ(encoded.status, 0) << encoded.err;
            const std::vector<std::string> cells =
                testing::TsvCells(encoded.out.substr(encoded.out.find('\n') + 1));
            EXPECT_EQ(cells.at(0), "touche");
            EXPECT_EQ(cells.at(9), typed);
            const ProgramResult decoded = RunTwdecode({std::string(bits) + ":" + cells.at(5)});
            EXPECT_NE(decoded.out.find("Touche de clavier    " + typed + " (trame de " + bits),
                      std::string::npos)
                << decoded.out;
        }
    }
    const struct {
        std::vector<std::string> arguments;
        const char* heading;
        const char* pinLine;
    } pins[] = {
        {{"--pin", "1234"},
         "Code PIN 1234 (binaire, code site 0)\n",
         "1234 (binaire, code site 0)"},
        {{"--pin", "65534"},
         "Code PIN 65534 (binaire, code site 0)\n",
         "65534 (binaire, code site 0)"},
        {{"--pin", "12345", "--bcd"}, "Code PIN 12345 (BCD)\n", "12345 (BCD)"},
        {{"--pin", "123456", "--bcd"}, "Code PIN 123456 (BCD)\n", "123456 (BCD)"},
    };
    for (const auto& pin : pins) {
        std::vector<std::string> arguments = {"--encoder", "pin"};
        arguments.insert(arguments.end(), pin.arguments.begin(), pin.arguments.end());
        const ProgramResult encoded = RunTwdecode(arguments);
        ASSERT_EQ(encoded.status, 0) << encoded.err;
        EXPECT_TRUE(encoded.out.starts_with(pin.heading)) << encoded.out;
        const std::size_t hex = encoded.out.find("26:");
        const ProgramResult decoded = RunTwdecode({encoded.out.substr(hex, 10)});
        EXPECT_NE(decoded.out.find(std::string("  Code PIN possible    ") + pin.pinLine + "\n"),
                  std::string::npos)
            << decoded.out;
    }
    EXPECT_EQ(RunTwdecode({"--encoder", "touche", "--touche", "5"}).out,
              "Touche de clavier 5 (trame de 8 bits)\n"
              "  Sept octets          8.0.0.0.0.0.165\n"
              "  Hexadécimal          8:A5\n"
              "  Bits                 0b10100101\n");
}

TEST(KeypadEncoding, RefusesInFrenchNamingTheOptionAsTyped) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* fault;
    } refusals[] = {
        {{"--encoder", "touche"}, 2, "--encoder touche demande --touche"},
        {{"--encoder", "touche", "--touche", "A"},
         2,
         "--touche A : une touche s'écrit 0 à 9, * ou #"},
        {{"--encoder", "touche", "--touche", "5", "--bits", "6"},
         2,
         "--bits 6 : 4 ou 8 pour une touche"},
        {{"--encoder", "touche", "--touche", "5", "--pin", "1"},
         2,
         "--pin va avec --encoder pin, pas touche"},
        {{"--encoder", "TOUCHE", "--touche", "5", "--code-site", "1"},
         2,
         "--encoder TOUCHE encode un clavier, pas une carte : retirez --code-site"},
        {{"--encoder", "pin"}, 2, "--encoder pin demande --pin"},
        {{"--encoder", "pin", "--pin", "12a"}, 2, "--pin 12a : un code PIN s'écrit en chiffres"},
        {{"--encoder", "pin", "--pin", "1", "--bits", "8"},
         2,
         "--bits va avec --encoder touche, pas pin"},
        {{"--encoder", "pin", "--pin", "65535"},
         1,
         "--pin 65535 : valeur d'erreur du lecteur, pas un code PIN ; de 1 à 65534 en binaire"},
        {{"--encoder", "pin", "--pin", "0"},
         1,
         "--pin 0 : de 1 à 65534 en binaire ; --bcd pour plus de chiffres"},
        {{"--encoder", "pin", "--pin", "1234567", "--bcd"},
         1,
         "--pin 1234567 : au plus six chiffres en BCD"},
        {{"--encoder", "H10301", "--code-site", "1", "--numero-carte", "2", "--touche", "5"},
         2,
         "--touche va avec --encoder touche ou --encoder pin"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.fault);
        const ProgramResult result = RunTwdecode(refusal.arguments);
        EXPECT_EQ(result.status, refusal.status);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("twdecode : " + std::string(refusal.fault) + "\n"))
            << result.err;
    }
}

} // namespace
} // namespace twdecode
