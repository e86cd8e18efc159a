// Captures in every format, written with chosen timing and faults, played
// through the program as a technician would give them.
#include "CaptureWriter.h"
#include "ExampleCapture.h"
#include "ProgramRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace twdecode::testing {
namespace {

::testing::AssertionResult Holds(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "« " << part << " » missing from:\n" << text;
}

::testing::AssertionResult Lacks(const std::string& text, const std::string& part) {
    if (text.find(part) == std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "« " << part << " » found in:\n" << text;
}

constexpr std::int64_t Microsecond = 1000;
constexpr std::int64_t Millisecond = 1'000'000;

// The standard reader: 50 µs pulses every 2 ms, 30 ms after the capture
// starts.
WireScript SoundFrame() {
    return WireScript().Frame(H10301Bits, 30 * Millisecond, 50 * Microsecond, 2 * Millisecond);
}

struct Written {
    std::string name;
    std::string content;
};

std::vector<Written> EveryFormat(const WireScript& script) {
    return {
        {"capture.vcd", VcdOf(script)},
        {"saleae.csv", SaleaeCsvOf(script)},
        {"sigrok.csv", SigrokCsvOf(script, 5 * Microsecond)},
        {"lecteur.wgn", FlipperOf(script)},
        {"stockee.sr", SigrokSessionOf(script, 2 * Microsecond, false)},
        {"compressee.sr", SigrokSessionOf(script, 2 * Microsecond, true)},
        {"en-flux.sr", StreamedSigrokSessionOf(script, 2 * Microsecond)},
        // The content decides, not the name.
        {"sans-extension", SigrokSessionOf(script, 2 * Microsecond, true)},
    };
}

ProgramResult RunOn(const Written& file, std::vector<std::string> options = {}) {
    options.push_back("-f");
    options.push_back(TemporaryFile(file.name, file.content));
    return RunTwdecode(options);
}

TEST(CaptureFiles, EachFormatGivesTheCardItsFrameCarries) {
    for (const Written& file : EveryFormat(SoundFrame())) {
        SCOPED_TRACE(file.name);
        const ProgramResult result = RunOn(file);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(Holds(result.out, "H10301 — code site 123, numéro de carte 4567"));
        EXPECT_TRUE(Holds(result.out, "trame de 26 bits en 50,1 ms ; impulsions 50 µs ; "
                                      "intervalles 2 ms"));
        EXPECT_TRUE(Lacks(result.out, "Défaut du fil"));
    }
}

TEST(CaptureFiles, AFrameIsNamedByItsNumberAndItsTimeInTheCapture) {
    WireScript script = SoundFrame();
    script.Frame("0001", 200 * Millisecond, 50 * Microsecond, 2 * Millisecond);
    const ProgramResult result = RunOn({"deux.vcd", VcdOf(script)});
    EXPECT_TRUE(Holds(result.out, ":1  trame à 0,030000 s\n"));
    EXPECT_TRUE(Holds(result.out, ":2  trame à 0,200000 s\n"));
    EXPECT_TRUE(Holds(result.out, "capture VCD, D0 = canal 0 « D0 », D1 = canal 1 « D1 » "
                                  "(noms des sondes), impulsions à l'état bas"));
    EXPECT_TRUE(Holds(result.out, " : 2 trames ; impulsions 50 µs ; intervalles 2 ms"));
}

TEST(CaptureFiles, TheFrameGapCutsTheFrames) {
    WireScript script = WireScript()
                            .Frame("1011", 30 * Millisecond, 50 * Microsecond, 2 * Millisecond)
                            .Frame("0110", 70 * Millisecond, 50 * Microsecond, 2 * Millisecond);
    const Written file{"gap.vcd", VcdOf(script)};
    EXPECT_TRUE(Holds(RunOn(file).out, "2 trames"));
    const ProgramResult joined = RunOn(file, {"--fin-de-trame", "40"});
    EXPECT_TRUE(Holds(joined.out, "1 trame ;"));
    EXPECT_TRUE(Holds(joined.out, "0b10110110"));
}

TEST(CaptureFiles, TimingOutsideTheLimitsIsNamed) {
    const WireScript slow = WireScript().GrowingFrame(
        H10301Bits, 30 * Millisecond, 350 * Microsecond, 400 * Microsecond, 2 * Millisecond);
    for (const Written& file : EveryFormat(slow)) {
        SCOPED_TRACE(file.name);
        const ProgramResult result = RunOn(file);
        EXPECT_TRUE(Holds(result.out, "Défaut du fil        impulsions de 350 à 400 µs : "
                                      "au-dessus des 100 µs admis\n"));
        // The card is still read.
        EXPECT_TRUE(Holds(result.out, "numéro de carte 4567"));
        EXPECT_EQ(result.status, 0);
    }
    const Written vcd{"lent.vcd", VcdOf(slow)};
    EXPECT_TRUE(Lacks(RunOn(vcd, {"--duree-impulsion", "20-500"}).out, "Défaut du fil"));

    const WireScript fast =
        WireScript().Frame(H10301Bits, 30 * Millisecond, 50 * Microsecond, 150 * Microsecond);
    EXPECT_TRUE(Holds(RunOn({"rapide.vcd", VcdOf(fast)}).out,
                      "intervalles de 150 µs : en dessous des 200 µs admis"));
}

TEST(CaptureFiles, ElectricalFaultsAreNamedWhereTheirSignatureIsSeen) {
    struct Case {
        std::string name;
        WireScript script;
        std::string said;
    };
    const std::vector<Case> cases{
        {"deux lignes basses",
         SoundFrame().Pulse(0, 30 * Millisecond + 20 * Microsecond, 50 * Microsecond),
         "D0 et D1 actives en même temps (une fois) : lignes en court-circuit ou lecteur mal "
         "câblé"},
        {"bruit", SoundFrame().Pulse(1, 31 * Millisecond, 2 * Microsecond),
         "1 impulsion parasite (jusqu'à 2 µs, contre 50 µs pour les bits), ignorée : bruit sur "
         "les lignes"},
        {"fil D1 coupé",
         WireScript().Frame(std::string(26, '0'), 30 * Millisecond, 50 * Microsecond,
                            2 * Millisecond),
         "aucune impulsion sur D1, seulement sur D0 : fil D1 coupé ?"},
        {"ligne bloquée", SoundFrame().Pulse(0, 150 * Millisecond, 40 * Millisecond),
         "D0 bloquée active pendant 40 ms"},
        {"début manquant",
         WireScript().Frame(H10301Bits.substr(3), 5 * Millisecond, 50 * Microsecond,
                            2 * Millisecond),
         "la capture commence moins de 25 ms avant cette trame : ses premières impulsions "
         "manquent peut-être"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ProgramResult result = RunOn({"defaut.vcd", VcdOf(test.script)});
        EXPECT_TRUE(Holds(result.out, test.said));
        EXPECT_EQ(result.status, 0) << result.err;
    }
    // Noise left out, the card is whole.
    const ProgramResult noisy = RunOn({"bruit.sr", SigrokSessionOf(cases[1].script, 1000, true)});
    EXPECT_TRUE(Holds(noisy.out, "numéro de carte 4567"));
}

TEST(CaptureFiles, ASampleRateTooLowToMeasureIsSaid) {
    const ProgramResult result =
        RunOn({"lent.sr", SigrokSessionOf(SoundFrame(), 50 * Microsecond, true)});
    EXPECT_TRUE(Holds(result.out, "défaut du fil : échantillonnage trop lent : 50 µs par "
                                  "échantillon, il en faut au plus 10 µs"));
    // sigrok's VCD says its rate in a comment.
    std::string vcd = VcdOf(SoundFrame());
    vcd.insert(0, "$comment\n  Acquisition with 2/8 channels at 20 kHz\n$end\n");
    EXPECT_TRUE(Holds(RunOn({"lent.vcd", vcd}).out, "échantillonnage trop lent : 50 µs"));
    EXPECT_TRUE(Lacks(RunOn({"rapide.vcd", VcdOf(SoundFrame())}).out, "échantillonnage"));
}

TEST(CaptureFiles, ChannelsComeFromTheProbesThenTheOptionsThenTheOrder) {
    const ProgramResult colours =
        RunOn({"couleurs.vcd", VcdOf(SoundFrame(), Probes{"green", "white", true})});
    EXPECT_TRUE(Holds(colours.out, "D0 = canal 1 « green », D1 = canal 0 « white » (noms des "
                                   "sondes)"));
    EXPECT_TRUE(Holds(colours.out, "numéro de carte 4567"));

    const Written unnamed{"sans-noms.vcd", VcdOf(SoundFrame(), Probes{"A", "B", true})};
    const ProgramResult first = RunOn(unnamed);
    EXPECT_TRUE(Holds(first.out, "D0 = canal 0 « B », D1 = canal 1 « A » (les deux premiers "
                                 "canaux ; --d0 N --d1 N pour d'autres)"));
    EXPECT_TRUE(Lacks(first.out, "numéro de carte 4567"));
    const ProgramResult chosen = RunOn(unnamed, {"--d0", "1", "--d1", "0"});
    EXPECT_TRUE(Holds(chosen.out, "numéro de carte 4567"));

    const ProgramResult missing = RunOn(unnamed, {"--d1", "5"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(Holds(missing.err, "--d1 5 : la capture a 2 canaux, de 0 à 1"));
}

TEST(CaptureFiles, InvertedProbesAreReadWithTheOption) {
    WireScript script = SoundFrame();
    std::string vcd = VcdOf(script);
    // Every level flipped, as behind an inverting buffer.
    for (std::size_t at = vcd.find("$enddefinitions"); at < vcd.size(); ++at) {
        if ((vcd[at] == '0' || vcd[at] == '1') && vcd[at - 1] == '\n' && at + 1 < vcd.size() &&
            (vcd[at + 1] == '!' || vcd[at + 1] == '"')) {
            vcd[at] = vcd[at] == '0' ? '1' : '0';
        }
    }
    const Written file{"inverse.vcd", vcd};
    EXPECT_TRUE(Lacks(RunOn(file).out, "numéro de carte 4567"));
    const ProgramResult inverted = RunOn(file, {"--inverser"});
    EXPECT_TRUE(Holds(inverted.out, "numéro de carte 4567"));
    EXPECT_TRUE(Holds(inverted.out, "impulsions à l'état haut (--inverser)"));
}

TEST(CaptureFiles, TsvAndJsonKeepOneRecordPerFrameAndSayTheFaultsOnStandardError) {
    const WireScript slow =
        WireScript().Frame(H10301Bits, 30 * Millisecond, 380 * Microsecond, 2 * Millisecond);
    const Written file{"lent.wgn", FlipperOf(slow)};
    const ProgramResult json = RunOn(file, {"--format", "json"});
    ASSERT_EQ(OutputLines(json.out).size(), 1U) << json.out;
    EXPECT_TRUE(Holds(json.out, "\"entree\":\"trame à 0,000000 s\""));
    EXPECT_TRUE(Holds(json.err, ":1: impulsions de 380 µs : au-dessus des 100 µs admis\n"));
    const ProgramResult tsv = RunOn(file, {"--format", "tsv"});
    EXPECT_EQ(OutputLines(tsv.out).size(), 2U) << tsv.out;
}

// A sound frame, then one with slow pulses and a spike of noise between two
// of its bits: each record says its own measures and faults.
TEST(CaptureFiles, TsvAndJsonGiveEachFrameTheWiresMeasuresAndFaults) {
    WireScript script = SoundFrame();
    script.Frame(H10301Bits, 200 * Millisecond, 300 * Microsecond, 2 * Millisecond)
        .Pulse(0, 201 * Millisecond, 2 * Microsecond);
    const Written file{"defaut.vcd", VcdOf(script)};

    const ProgramResult tsv = RunOn(file, {"--format", "tsv"});
    const std::vector<std::string> lines = OutputLines(tsv.out);
    ASSERT_EQ(lines.size(), 3U) << tsv.out;
    const std::vector<std::string> header = TsvCells(lines[0]);
    const std::vector<std::string> wireColumns{"fil_temps_us",
                                               "fil_impulsion_min_us",
                                               "fil_impulsion_mediane_us",
                                               "fil_impulsion_max_us",
                                               "fil_intervalle_min_us",
                                               "fil_intervalle_mediane_us",
                                               "fil_intervalle_max_us",
                                               "fil_duree_us",
                                               "fil_limites",
                                               "fil_defauts"};
    ASSERT_GE(header.size(), wireColumns.size());
    EXPECT_EQ(std::vector<std::string>(header.end() - 10, header.end()), wireColumns);
    const auto wireCells = [&](const std::string& line) {
        const std::vector<std::string> cells = TsvCells(line);
        EXPECT_EQ(cells.size(), header.size()) << line;
        return std::vector<std::string>(cells.end() - 10, cells.end());
    };
    EXPECT_EQ(wireCells(lines[1]),
              (std::vector<std::string>{"30000", "50", "50", "50", "2000", "2000", "2000", "50050",
                                        "respectees", ""}));
    EXPECT_EQ(wireCells(lines[2]),
              (std::vector<std::string>{
                  "200000", "300", "300", "300", "2000", "2000", "2000", "50300", "hors_limites",
                  "impulsions de 300 µs : au-dessus des 100 µs admis ; 1 impulsion parasite "
                  "(jusqu'à 2 µs, contre 300 µs pour les bits), ignorée : bruit sur les lignes"}));

    const ProgramResult json = RunOn(file, {"--format", "json"});
    const std::vector<std::string> objects = OutputLines(json.out);
    ASSERT_EQ(objects.size(), 2U) << json.out;
    EXPECT_TRUE(Holds(objects[0], ",\"fil_temps_us\":30000,\"fil_impulsion_min_us\":50,"
                                  "\"fil_impulsion_mediane_us\":50,\"fil_impulsion_max_us\":50,"
                                  "\"fil_intervalle_min_us\":2000,\"fil_intervalle_mediane_us\":"
                                  "2000,\"fil_intervalle_max_us\":2000,\"fil_duree_us\":50050,"
                                  "\"fil_limites\":\"respectees\",\"fil_defauts\":[]}"));
    EXPECT_TRUE(Holds(objects[1], "\"fil_limites\":\"hors_limites\",\"fil_defauts\":["
                                  "\"impulsions de 300 µs : au-dessus des 100 µs admis\","
                                  "\"1 impulsion parasite (jusqu'à 2 µs, contre 300 µs pour les "
                                  "bits), ignorée : bruit sur les lignes\"]}"));
}

// A table of reads keeps its columns when no capture is read, even among
// captures' reads given as arguments.
TEST(CaptureFiles, TheWiresColumnsAreOnlyInATableThatReadsACapture) {
    const ProgramResult reads =
        RunTwdecode({"--format", "tsv", "-f", TemporaryFile("lectures.txt", "26:2F623AE\n")});
    EXPECT_TRUE(Lacks(reads.out, "fil_"));
    const ProgramResult json =
        RunTwdecode({"--format", "json", "-f", TemporaryFile("lectures.txt", "26:2F623AE\n")});
    EXPECT_TRUE(Lacks(json.out, "fil_"));
    const ProgramResult mixed =
        RunTwdecode({"--format", "tsv", "-f", TemporaryFile("lectures.txt", "26:2F623AE\n"), "-f",
                     TemporaryFile("capture.vcd", VcdOf(SoundFrame()))});
    const std::vector<std::string> lines = OutputLines(mixed.out);
    ASSERT_EQ(lines.size(), 3U) << mixed.out;
    const std::size_t columns = TsvCells(lines[0]).size();
    EXPECT_EQ(TsvCells(lines[1]).size(), columns);
    EXPECT_EQ(TsvCells(lines[1]).back(), "");
    EXPECT_EQ(TsvCells(lines[2]).size(), columns);
    EXPECT_EQ(TsvCells(lines[2])[columns - 2], "respectees");
}

TEST(CaptureFiles, KeypadFramesMakeAPin) {
    WireScript script;
    std::int64_t start = 30 * Millisecond;
    // 1, 2, 3, # as 4-bit keys.
    for (const std::string_view key : {"0001", "0010", "0011", "1011"}) {
        script.Frame(key, start, 50 * Microsecond, 2 * Millisecond);
        start += 300 * Millisecond;
    }
    const ProgramResult result = RunOn({"clavier.vcd", VcdOf(script)});
    EXPECT_TRUE(Holds(result.out, "123#"));
}

// A byte of `zip` changed, as a bad copy does.
std::string Damaged(std::string zip, std::size_t at) {
    zip[at] = static_cast<char>(zip[at] ^ 0x01);
    return zip;
}

// The CRC of the last signed descriptor changed (logic-1-1's).
std::string WrongDescriptorCrc(const std::string& zip) {
    return Damaged(zip, zip.rfind("PK\x07\x08") + 4);
}

TEST(CaptureFiles, ABrokenFileIsOneLineWithStatusTwoAndTheOthersAreStillRead) {
    const std::string session = SigrokSessionOf(SoundFrame(), 2 * Microsecond, true);
    const std::string stored = SigrokSessionOf(SoundFrame(), 2 * Microsecond, false);
    const std::string streamed = StreamedSigrokSessionOf(SoundFrame(), 2 * Microsecond);
    const std::string vcd = VcdOf(SoundFrame());
    struct Case {
        Written file;
        std::string said;
    };
    const std::vector<Case> cases{
        {{"coupee.sr", session.substr(0, session.size() / 2)}, "archive zip tronquée"},
        {{"court.sr", session.substr(0, 6)}, "archive zip tronquée"},
        {{"entete.vcd", vcd.substr(0, vcd.find("$enddefinitions"))},
         "en-tête VCD incomplet : $enddefinitions manquant"},
        {{"var.vcd", "$timescale 1 ns $end\n$var wire 1 $end\n$enddefinitions $end\n"},
         "en-tête VCD illisible : $var incomplet"},
        {{"recule.wgn", "Filetype: Flipper Wiegand Key File\nVersion: 1\nBits: 2\nRAW_Data: D0 "
                        "6400 9600 D1 3200 4000 \n"},
         "temps qui reculent dans RAW_Data, à l'impulsion 2"},
        {{"image.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
         "ni une capture connue (session sigrok .sr, VCD, CSV, Flipper .wgn) ni un texte de "
         "lectures"},
        {{"autre.zip", std::string("PK\x03\x04", 4) + session.substr(4, 26) + "photo.jpg"},
         "archive zip tronquée"},
        {{"recule.csv", "Time [s],Channel 0,Channel 1\n0.5,1,1\n0.2,0,1\n"},
         "ligne 3 : temps qui recule"},
        {{"abimee.sr", Damaged(stored, stored.find("PK\x01\x02") - 1)},
         "archive zip : contrôle CRC faux pour logic-1-2 : données abîmées"},
        {{"abimee-flux.sr", WrongDescriptorCrc(streamed)},
         "archive zip : contrôle CRC faux pour logic-1-1 : données abîmées"},
    };
    const std::string good = TemporaryFile("bonne.vcd", vcd);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file.name);
        const std::string path = TemporaryFile(test.file.name, test.file.content);
        const ProgramResult result = RunTwdecode({"-f", path, "-f", good});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "twdecode : " + path + ": " + test.said + "\n");
        EXPECT_TRUE(Holds(result.out, "numéro de carte 4567"));
    }
}

TEST(CaptureFiles, AListOfReadsIsStillAListOfReads) {
    const ProgramResult result = RunTwdecode({"-f", TemporaryFile("lectures.txt", "26:2F623AE\n")});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(Holds(result.out, "numéro de carte 4567"));
    EXPECT_TRUE(Lacks(result.out, "capture"));
}

TEST(CaptureFiles, TheDrawingShowsTheFirstFrameWithItsBitsAndFields) {
    const std::string drawing = TemporaryFile("dessin.svg", "");
    const ProgramResult result = RunOn({"capture.vcd", VcdOf(SoundFrame())}, {"--dessin", drawing});
    EXPECT_TRUE(Holds(result.out, "dessin de la trame 1 : " + drawing));
    std::ifstream file(drawing);
    std::ostringstream svg;
    svg << file.rdbuf();
    EXPECT_TRUE(svg.str().starts_with("<?xml"));
    EXPECT_TRUE(svg.str().ends_with("</svg>\n"));
    EXPECT_TRUE(Holds(svg.str(), "trame 1, H10301 — 26 bits en 50,1 ms"));
    EXPECT_TRUE(Holds(svg.str(), ">code site 123</text>"));
    EXPECT_TRUE(Holds(svg.str(), ">numéro de carte 4567</text>"));
    // Every bit has its position under it.
    EXPECT_TRUE(Holds(svg.str(), ">26</text>"));
}

// A clock-and-data frame is drawn with its strobe and its data line, each
// character over its five bits, whichever way the card was swiped.
TEST(CaptureFiles, TheDrawingOfATrackMarksItsCharacters) {
    const std::vector<std::uint8_t> bits = AbaTrack2Bits(";4970123456789012=2512101?");
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as sent");
        const std::vector<std::uint8_t> sent =
            reversed ? std::vector<std::uint8_t>(bits.rbegin(), bits.rend()) : bits;
        const std::string drawing = TemporaryFile("piste.svg", "");
        const ProgramResult result = RunOn(
            {"piste.vcd", VcdOf(WireScript().ClockAndData(sent, 30 * Millisecond, 0,
                                                          40 * Microsecond, 400 * Microsecond))},
            {"--dessin", drawing});
        EXPECT_TRUE(Holds(result.out, "dessin de la trame 1 : " + drawing));
        std::ifstream file(drawing);
        std::ostringstream svg;
        svg << file.rdbuf();
        EXPECT_TRUE(
            Holds(svg.str(), "trame 1, piste 2 — " + std::to_string(bits.size()) + " bits"));
        EXPECT_TRUE(Holds(svg.str(), ">horloge</text>"));
        EXPECT_TRUE(Holds(svg.str(), ">données</text>"));
        for (const std::string mark : {";", "4", "=", "?", "LRC"}) {
            EXPECT_TRUE(Holds(svg.str(), "\">" + mark + "</text>"));
        }
    }
}

TEST(CaptureFiles, AClockAndDataReaderIsReadAsMagneticTrackTwo) {
    constexpr std::string_view Card = ";4970123456789012=2512101?";
    const std::vector<std::uint8_t> bits = AbaTrack2Bits(Card);
    std::vector<std::uint8_t> reversed(bits.rbegin(), bits.rend());
    std::vector<std::uint8_t> inverted = bits;
    for (std::uint8_t& bit : inverted) {
        bit ^= 1U;
    }
    std::vector<std::uint8_t> wrongBit = bits;
    wrongBit[10 + 5 * 4] ^= 1U;
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bits;
        std::string checks;
        int status;
    };
    const std::vector<Case> cases{
        {"as sent", bits, "parité correcte, LRC correct", 0},
        {"reversed", reversed,
         "parité correcte, LRC correct, carte passée à l'envers (bits lus de la fin)", 0},
        {"inverted", inverted, "parité correcte, LRC correct, données inversées", 0},
        {"one wrong bit", wrongBit,
         "parité incorrecte : 1 caractère, le premier le 5e, LRC incorrect", 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const WireScript script = WireScript().ClockAndData(test.bits, 30 * Millisecond, 0,
                                                            40 * Microsecond, 400 * Microsecond);
        const ProgramResult result = RunOn({"piste.vcd", VcdOf(script)});
        EXPECT_EQ(result.status, test.status) << result.err;
        if (test.name != "one wrong bit") {
            EXPECT_TRUE(Holds(result.out, "  Piste 2              " + std::string(Card) + "\n"));
            EXPECT_TRUE(Holds(result.out, "  Contenu de la piste  4970123456789012=2512101\n"));
        }
        EXPECT_TRUE(Holds(result.out, "  Contrôles            " + test.checks + "\n"));
        EXPECT_TRUE(Holds(result.out, "horloge et données : horloge sur D0, données sur D1, " +
                                          std::to_string(bits.size()) + " bits"));
    }
}

// A Wiegand reader whose lines short together at every other 1 has strobes
// begin while the other line is active, but at no steady pace and with no
// line held through a bit: it stays Wiegand. A clock-and-data reader with
// spikes of noise on both lines stays clock and data, the noise left out.
TEST(CaptureFiles, ClockAndDataIsToldFromAWiegandReaderWithShortedLines) {
    WireScript shorted = SoundFrame();
    int shorts = 0;
    for (std::size_t bit = 0; bit < H10301Bits.size(); ++bit) {
        if (H10301Bits[bit] == '1' && shorts < 8) {
            shorted.Pulse(0,
                          30 * Millisecond + static_cast<std::int64_t>(bit) * 2 * Millisecond +
                              20 * Microsecond,
                          50 * Microsecond);
            ++shorts;
        }
    }
    const ProgramResult wiegand = RunOn({"court-circuit.vcd", VcdOf(shorted)});
    EXPECT_TRUE(Holds(wiegand.out, "D0 et D1 actives en même temps (8 fois)"));
    EXPECT_TRUE(Holds(wiegand.out, "  Fil                  trame de 34 bits"));
    EXPECT_TRUE(Lacks(wiegand.out, "horloge et données"));

    const std::vector<std::uint8_t> bits = AbaTrack2Bits(";4970123456789012=2512101?");
    WireScript noisy =
        WireScript().ClockAndData(bits, 30 * Millisecond, 0, 40 * Microsecond, 400 * Microsecond);
    for (const std::int64_t at : {31, 40, 52}) {
        noisy.Pulse(0, at * Millisecond + 90 * Microsecond, 2 * Microsecond);
    }
    noisy.Pulse(1, 31 * Millisecond + 100 * Microsecond, 3 * Microsecond);
    for (const Written& file :
         {Written{"piste.vcd", VcdOf(noisy)},
          Written{"piste.sr", SigrokSessionOf(noisy, 1 * Microsecond, true)}}) {
        SCOPED_TRACE(file.name);
        const ProgramResult track = RunOn(file);
        EXPECT_EQ(track.status, 0) << track.out << track.err;
        EXPECT_TRUE(Holds(track.out, "horloge et données : horloge sur D0, données sur D1, " +
                                         std::to_string(bits.size()) + " bits"));
        EXPECT_TRUE(Holds(track.out, "  Contrôles            parité correcte, LRC correct\n"));
    }
}

// In a table and in JSON a track is a row of its own kind: the track's
// cells and the wire's timing, no Wiegand cell, no limits of a Wiegand
// reader.
TEST(CaptureFiles, ATrackIsARowOfItsOwnKindInTsvAndJson) {
    std::vector<std::uint8_t> bits = AbaTrack2Bits(";4970123456789012=2512101?");
    bits[10 + 5 * 4] ^= 1U;
    const Written file{"piste.vcd",
                       VcdOf(WireScript().ClockAndData(bits, 30 * Millisecond, 0, 40 * Microsecond,
                                                       400 * Microsecond))};
    const std::string checks = "parité incorrecte : 1 caractère, le premier le 5e, LRC incorrect";

    const ProgramResult json = RunOn(file, {"--format", "json"});
    EXPECT_EQ(json.status, 1);
    const std::vector<std::string> objects = OutputLines(json.out);
    ASSERT_EQ(objects.size(), 1U) << json.out;
    EXPECT_TRUE(Holds(objects[0], "\"ligne\":1,\"entree\":\"trame à 0,030200 s\",\"piste2\":\""));
    EXPECT_TRUE(Holds(objects[0], "\"piste2_controles\":\"" + checks +
                                      "\",\"piste2_correcte\":false,\"fil_temps_us\":30200,"
                                      "\"fil_impulsion_min_us\":40,"));
    EXPECT_TRUE(Lacks(objects[0], "\"longueur\""));
    EXPECT_TRUE(Lacks(objects[0], "\"fil_limites\""));

    const ProgramResult tsv = RunOn(file, {"--format", "tsv"});
    const std::vector<std::string> lines = OutputLines(tsv.out);
    ASSERT_EQ(lines.size(), 2U) << tsv.out;
    const std::vector<std::string> header = TsvCells(lines[0]);
    const std::vector<std::string> cells = TsvCells(lines[1]);
    ASSERT_EQ(cells.size(), header.size());
    const auto cell = [&](const std::string& column) {
        const auto at = std::find(header.begin(), header.end(), column);
        return at == header.end() ? std::string("(none)") : cells[at - header.begin()];
    };
    EXPECT_EQ(cell("piste2_controles"), checks);
    EXPECT_EQ(cell("piste2_correcte"), "non");
    EXPECT_EQ(cell("longueur"), "");
    EXPECT_EQ(cell("fil_intervalle_mediane_us"), "400");
    EXPECT_EQ(cell("fil_limites"), "");
}

TEST(CaptureFiles, TrackBitsTypedWithTheOptionAreReadAsTrackTwo) {
    std::string typed = "0b";
    for (const std::uint8_t bit : AbaTrack2Bits(";4970123456789012=2512101?")) {
        typed += bit != 0 ? '1' : '0';
    }
    const ProgramResult result = RunTwdecode({"--piste2", typed});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Holds(result.out, "  Contenu de la piste  4970123456789012=2512101\n"));
    EXPECT_TRUE(Holds(result.out, "  Contrôles            parité correcte, LRC correct\n"));
    const ProgramResult wrong = RunTwdecode({"--piste2", "26:2F623AE"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(Holds(wrong.err, "--piste2 : attendu les bits de la piste"));
}

// The package's example is what its generator writes:
// build/tests/cli/write_example_capture docs/capture-exemple.sr
TEST(CaptureFiles, TheInstalledExampleIsWhatItsGeneratorWrites) {
    std::ifstream file(TW_SOURCE_DIR "/docs/capture-exemple.sr", std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    EXPECT_TRUE(content.str() == ExampleCapture());
    const ProgramResult result = RunTwdecode({"-f", TW_SOURCE_DIR "/docs/capture-exemple.sr"});
    EXPECT_TRUE(Holds(result.out, "impulsions de 350 à 400 µs : au-dessus des 100 µs admis"));
    EXPECT_TRUE(Holds(result.out, "1 impulsion parasite (jusqu'à 3 µs"));
}

// The README's drawing is what the program draws of the example, run from
// the top folder:
// build/cli/twdecode -f docs/capture-exemple.sr --dessin docs/capture-exemple.svg
TEST(CaptureFiles, TheReadmesDrawingIsWhatTheProgramDrawsOfTheExample) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(TW_SOURCE_DIR);
    const std::string drawing = TemporaryFile("exemple.svg", "");
    const ProgramResult result =
        RunTwdecode({"-f", "docs/capture-exemple.sr", "--dessin", drawing});
    std::filesystem::current_path(previous);
    EXPECT_EQ(result.status, 0);
    const auto content = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    };
    EXPECT_TRUE(content(drawing) == content(TW_SOURCE_DIR "/docs/capture-exemple.svg"))
        << "draw it again: build/cli/twdecode -f docs/capture-exemple.sr --dessin "
           "docs/capture-exemple.svg";
}

} // namespace
} // namespace twdecode::testing
