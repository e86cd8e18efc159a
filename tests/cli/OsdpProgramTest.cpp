// twdecode --osdp as a technician runs it on a bus capture: hex dumps and
// osdpcap traces, each packet on a line with its check, card reads decoded
// like any other read, keys gathered into a PIN, faults named.
#include "ProgramRun.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <pty.h>
#include <sstream>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace twdecode {
namespace {

using testing::ProgramResult;
using testing::RunTwdecode;

const std::string Fixtures = std::string(TW_SOURCE_DIR) + "/tests/cli/osdp/";

// The lines of a text that are not indented: the packets and the headings.
std::vector<std::string> TopLines(const std::string& text) {
    std::istringstream lines(text);
    std::vector<std::string> found;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && !line.starts_with("  ")) {
            found.push_back(line);
        }
    }
    return found;
}

TEST(OsdpProgram, HexDumpTraceGivesOneLinePerPacketAndTheReadsUnderThem) {
    const ProgramResult result = RunTwdecode({"--osdp", "-f", Fixtures + "trace.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string source = Fixtures + "trace.txt";
    const std::vector<std::string> expected{
        "commande  lecteur 0  séq 0  osdp_POLL (interrogation) ; CRC correct",
        "réponse   lecteur 0  séq 0  osdp_ACK (acquittement) ; CRC correct",
        "commande  lecteur 0  séq 1  osdp_POLL (interrogation) ; CRC correct",
        "réponse   lecteur 0  séq 1  osdp_RAW (lecture de carte en bits) : lecteur 0, Wiegand, 26 "
        "bits ; CRC correct",
        source + ":5  26:2F623AE",
        "commande  lecteur 0  séq 2  osdp_POLL (interrogation) ; CRC correct",
        "réponse   lecteur 0  séq 2  osdp_KEYPAD (touches de clavier) : lecteur 0, touches 1 2 3 4 "
        "# ; CRC correct",
        source + ":7  Code PIN 1234#",
        "commande  lecteur 0  séq 3  osdp_LED (commande des voyants) : lecteur 0, voyant 0, "
        "permanent vert ; CRC correct",
        "réponse   lecteur 0  séq 3  osdp_NAK (refus) : raison 3 : commande inconnue ; CRC correct",
        "Résumé de " + source +
            " : 8 paquets, lecteur 0, 1 carte, 1 code PIN, 0 erreur de contrôle, 1 NAK",
    };
    EXPECT_EQ(TopLines(result.out), expected);
    // The card is decoded as any 26-bit read is.
    EXPECT_NE(
        result.out.find("  Format probable      H10301 — code site 123, numéro de carte 4567"),
        std::string::npos);
}

TEST(OsdpProgram, FaultsAreNamedAndTheRunFails) {
    const std::string source = Fixtures + "faults.txt";
    const ProgramResult result = RunTwdecode({"--osdp", "-f", source});
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> expected{
        "commande  lecteur 0  séq 0  osdp_POLL (interrogation) ; CRC faux : EB AB reçu, EB AA "
        "attendu",
        "commande  lecteur 0  séq 1  osdp_POLL (interrogation) ; CRC correct",
        "réponse   lecteur 0  séq 2  osdp_ACK (acquittement) ; CRC correct ; séquence inattendue : "
        "réponse 2 à la commande de séquence 1",
        // Noise around two packets of one line: the packets are still read.
        "commande  lecteur 0  séq 0  osdp_POLL (interrogation) ; CRC correct",
        "réponse   lecteur 0  séq 0  osdp_ACK (acquittement) ; CRC correct",
        "Résumé de " + source +
            " : 5 paquets, lecteur 0, 0 carte, 0 code PIN, 6 erreurs de contrôle, 0 NAK",
    };
    EXPECT_EQ(TopLines(result.out), expected);
    EXPECT_EQ(result.err,
              "twdecode : " + source + ":2: paquet tronqué : 8 octets annoncés, 7 reçus\n" +
                  "twdecode : " + source + ":5: 2 octets hors paquet ignorés : 00 12\n" +
                  "twdecode : " + source + ":5: 1 octet hors paquet ignoré : 77\n" + "twdecode : " +
                  source + ":6: caractère inattendu dans un paquet en hexadécimal : G\n");
}

TEST(OsdpProgram, OnlyFailedPacketsUnderErreursSeulement) {
    const ProgramResult result =
        RunTwdecode({"--osdp", "--erreurs-seulement", "-f", Fixtures + "faults.txt"});
    const std::vector<std::string> lines = TopLines(result.out);
    ASSERT_EQ(lines.size(), 3U) << result.out;
    EXPECT_NE(lines[0].find("CRC faux"), std::string::npos);
    EXPECT_NE(lines[1].find("séquence inattendue"), std::string::npos);
    EXPECT_TRUE(lines[2].starts_with("Résumé"));
}

TEST(OsdpProgram, BothOsdpcapDialectsGiveTheSamePackets) {
    const ProgramResult spaced = RunTwdecode({"--osdp", "-f", Fixtures + "trace-in-out.osdpcap"});
    const ProgramResult dashed =
        RunTwdecode({"--osdp", "-f", Fixtures + "trace-input-output.osdpcap"});
    EXPECT_EQ(spaced.status, 0) << spaced.err;
    EXPECT_EQ(dashed.status, 0) << dashed.err;
    const std::vector<std::string> spacedLines = TopLines(spaced.out);
    const std::vector<std::string> dashedLines = TopLines(dashed.out);
    ASSERT_EQ(spacedLines.size(), 6U) << spaced.out;
    ASSERT_EQ(dashedLines.size(), 6U) << dashed.out;
    // 1700000000 s after the epoch is 22:13:20 UTC.
    EXPECT_EQ(spacedLines[0],
              "22:13:20.500  commande  lecteur 0  séq 0  osdp_POLL (interrogation) ; CRC correct");
    EXPECT_EQ(dashedLines[0],
              "22:13:20.250  commande  lecteur 0  séq 0  osdp_POLL (interrogation) ; CRC correct");
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(spacedLines[i].substr(12), dashedLines[i].substr(12));
    }
    EXPECT_NE(spaced.out.find("H10301 — code site 123, numéro de carte 4567"), std::string::npos);
}

// A capture of an OSDP stack's packet-trace build: link type 162, a packet
// a record, the record's number standing for the line.
TEST(OsdpProgram, PcapCaptureGivesItsPackets) {
    const std::string source = Fixtures + "trace.pcap";
    const ProgramResult result = RunTwdecode({"--osdp", "-f", source});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> expected{
        "08:14:02.250  commande  lecteur 0  séq 1  osdp_POLL (interrogation) ; CRC correct",
        "08:14:03.250  réponse   lecteur 0  séq 1  osdp_RAW (lecture de carte en bits) : lecteur "
        "0, "
        "Wiegand, 26 bits ; CRC correct",
        source + ":2  26:2F623AE",
        "Résumé de " + source +
            " : 2 paquets, lecteur 0, 1 carte, 0 code PIN, 0 erreur de contrôle, 0 NAK",
    };
    EXPECT_EQ(TopLines(result.out), expected);
}

TEST(OsdpProgram, PcapOfAnotherLinkOrCutIsNamed) {
    std::ifstream file(Fixtures + "trace.pcap", std::ios::binary);
    const std::string capture((std::istreambuf_iterator<char>(file)), {});
    std::string ethernet = capture;
    ethernet[20] = 1;
    const std::string other = testing::TemporaryFile("ethernet.pcap", ethernet);
    ProgramResult result = RunTwdecode({"--osdp", "-f", other});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "twdecode : " + other +
                              ": fichier pcap de type de lien 1, pas une trace OSDP (type 162)\n");
    const std::string cut =
        testing::TemporaryFile("cut.pcap", capture.substr(0, capture.size() - 3));
    result = RunTwdecode({"--osdp", "-f", cut});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "twdecode : " + cut + ":2: fichier pcap tronqué dans un paquet\n");
    EXPECT_EQ(TopLines(result.out).size(), 2U) << result.out;
}

// A live bus on a pseudo-terminal: noise before, between and after the
// packets, a packet split across two reads; each packet shown, the noise
// named, and the end of the port ends the run with the summary.
TEST(OsdpProgram, LiveBusOnAPseudoTerminal) {
    if (testing::ProgramIsForWindows()) {
        GTEST_SKIP() << "a pseudo-terminal is no COM port under Wine";
    }
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // The program must not hold the bus's side open: its end is the port's.
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    const std::string port = ::ttyname(slave);
    std::thread bus([master, slave] {
        const auto send = [master](std::initializer_list<unsigned> values) {
            std::vector<unsigned char> bytes(values.begin(), values.end());
            ASSERT_EQ(::write(master, bytes.data(), bytes.size()),
                      static_cast<ssize_t>(bytes.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        };
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        send({0x00, 0x13, 0xFF, 0x53, 0x00, 0x08, 0x00, 0x05, 0x60, 0xDA, 0x99, 0x77});
        send({0x53, 0x80, 0x10, 0x00, 0x05, 0x50, 0x00, 0x01, 0x1A});
        send({0x00, 0xBD, 0x88, 0xEB, 0x80, 0xCD, 0x65, 0x42});
        ::close(slave);
        ::close(master);
    });
    const ProgramResult result = RunTwdecode({"--osdp", "--port", port, "--vitesse", "19200"});
    bus.join();
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> lines = TopLines(result.out);
    ASSERT_EQ(lines.size(), 4U) << result.out << result.err;
    EXPECT_TRUE(lines[0].ends_with("  commande  lecteur 0  séq 1  osdp_POLL (interrogation) ; CRC "
                                   "correct"));
    EXPECT_TRUE(lines[1].ends_with("  réponse   lecteur 0  séq 1  osdp_RAW (lecture de carte en "
                                   "bits) : lecteur 0, Wiegand, 26 bits ; CRC correct"));
    EXPECT_EQ(lines[2], port + ":2  26:2F623AE");
    EXPECT_EQ(lines[3], "Résumé de " + port +
                            " : 2 paquets, lecteur 0, 1 carte, 0 code PIN, 3 erreurs de contrôle, "
                            "0 NAK");
    // The noise, each run named once (a live bus numbers its packets, not lines).
    std::istringstream faults(result.err);
    std::vector<std::string> noise;
    for (std::string line; std::getline(faults, line);) {
        noise.push_back(line.substr(line.find(": ", line.find(port) + port.size()) + 2));
    }
    EXPECT_EQ(noise, (std::vector<std::string>{"2 octets hors paquet ignorés : 00 13",
                                               "1 octet hors paquet ignoré : 77",
                                               "1 octet hors paquet ignoré : 42"}))
        << result.err;
}

TEST(OsdpProgram, APortThatCannotBeOpenedGetsOneLine) {
    const ProgramResult result = RunTwdecode({"--osdp", "--port", "/nonexistent/ttyUSB9"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "twdecode : --port /nonexistent/ttyUSB9 : ouverture impossible : port introuvable\n");
}

// The bits of a RAW are left-justified: 37 bits take five bytes, and the
// read is of 37 bits, not 40 nor 38.
TEST(OsdpProgram, RawReadHasExactlyItsBitCount) {
    const ProgramResult result = RunTwdecode(
        {"--osdp", "--format", "tsv"}, "53 80 11 00 04 50 00 01 25 00 FF FF FF FF F8 2D 10\n");
    std::istringstream lines(result.out);
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_NE(row.find("\t37:1FFFFFFFFF\t"), std::string::npos) << row << result.err;
}

// The TSV cells and JSON keys of a read after where it was: what follows
// `source` and `ligne`.
std::vector<std::string> CellsAfterOrigin(const std::string& line) {
    const std::vector<std::string> cells = testing::TsvCells(line);
    return {cells.begin() + 2, cells.end()};
}
std::string KeysAfterOrigin(const std::string& object) {
    const std::size_t entree = object.find(",\"entree\":");
    return entree == std::string::npos ? std::string() : object.substr(entree);
}

// The packet's own columns, then those of any read.
const std::vector<std::string> PacketOwnColumns{
    "source",          "ligne",    "heure",    "sens",
    "adresse",         "sequence", "code",     "nom",
    "description",     "donnees",  "controle", "controle_correct",
    "sequence_erreur", "touches"};

TEST(OsdpProgram, TablesHaveOneRowPerPacketAndTheSummaryOnStandardError) {
    const ProgramResult tsv =
        RunTwdecode({"--osdp", "--format", "tsv", "-f", Fixtures + "trace.txt"});
    const std::vector<std::string> rows = testing::OutputLines(tsv.out);
    // The header, eight packets and the PIN, every one with the header's cells.
    ASSERT_EQ(rows.size(), 10U) << tsv.out;
    const std::vector<std::string> header = testing::TsvCells(rows[0]);
    for (const std::string& row : rows) {
        EXPECT_EQ(testing::TsvCells(row).size(), header.size()) << row;
    }
    ASSERT_GT(header.size(), PacketOwnColumns.size());
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + PacketOwnColumns.size()),
              PacketOwnColumns);
    EXPECT_NE(rows[4].find("\treponse\t0\t1\t50\tosdp_RAW\t"), std::string::npos) << rows[4];
    EXPECT_NE(rows[6].find("\tosdp_KEYPAD\t"), std::string::npos) << rows[6];
    EXPECT_NE(rows[6].find("\t1 2 3 4 #\t"), std::string::npos) << rows[6];
    EXPECT_NE(rows[7].find("\tpin\t\t\t\t\t\t\t\t\t\t1234#\t"), std::string::npos) << rows[7];
    EXPECT_NE(tsv.err.find(": 8 paquets, lecteur 0, 1 carte, 1 code PIN"), std::string::npos);

    const ProgramResult json =
        RunTwdecode({"--osdp", "--format", "json", "-f", Fixtures + "trace.txt"});
    const std::vector<std::string> objects = testing::OutputLines(json.out);
    ASSERT_EQ(objects.size(), 9U) << json.out;
    EXPECT_NE(objects[3].find("\"nom\":\"osdp_RAW\""), std::string::npos);
    EXPECT_NE(objects[3].find(",\"entree\":\"26:2F623AE\",\"longueur\":26,"), std::string::npos)
        << objects[3];
    EXPECT_EQ(KeysAfterOrigin(objects[0]), "") << objects[0];
    EXPECT_EQ(objects[6], "{\"source\":\"" + Fixtures +
                              "trace.txt\",\"ligne\":7,\"code_pin\":\"1234#\",\"premiere_ligne\":7,"
                              "\"fin\":\"diese\"}");
}

// A card from a bus has the columns and keys a read typed in has, with the
// same values: a script reads both alike. The RAW of 37 bits (five bytes,
// left-justified) and a 26-bit one.
TEST(OsdpProgram, CardRowsHoldTheReadsUsualFields) {
    const struct {
        std::string packet;
        std::string read;
    } cards[] = {
        {"53 80 10 00 05 50 00 01 1A 00 BD 88 EB 80 CD 65", "26:2F623AE"},
        {"53 80 11 00 04 50 00 01 25 00 FF FF FF FF F8 2D 10", "37:1FFFFFFFFF"},
    };
    for (const auto& card : cards) {
        const std::vector<std::string> tsv = testing::OutputLines(
            RunTwdecode({"--osdp", "--format", "tsv"}, card.packet + "\n").out);
        const std::vector<std::string> typed =
            testing::OutputLines(RunTwdecode({"--format", "tsv"}, card.read + "\n").out);
        ASSERT_EQ(tsv.size(), 2U) << card.read;
        ASSERT_EQ(typed.size(), 2U) << card.read;
        const std::vector<std::string> header = testing::TsvCells(tsv[0]);
        const std::vector<std::string> row = testing::TsvCells(tsv[1]);
        ASSERT_EQ(row.size(), header.size()) << tsv[1];
        const std::vector<std::string> readHeader(header.begin() + PacketOwnColumns.size(),
                                                  header.end());
        const std::vector<std::string> readRow(row.begin() + PacketOwnColumns.size(), row.end());
        EXPECT_EQ(readHeader, CellsAfterOrigin(typed[0])) << card.read;
        EXPECT_EQ(readRow, CellsAfterOrigin(typed[1])) << card.read;

        const std::string json =
            RunTwdecode({"--osdp", "--format", "json"}, card.packet + "\n").out;
        const std::string typedJson = RunTwdecode({"--format", "json"}, card.read + "\n").out;
        const std::string read = KeysAfterOrigin(json);
        EXPECT_FALSE(read.empty()) << json;
        EXPECT_EQ(read, KeysAfterOrigin(typedJson)) << json;
    }
}

// Whatever arrives, one French line and no crash.
TEST(OsdpProgram, MalformedLinesGiveOneLineEach) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"{", "ligne de trace osdpcap illisible : JSON invalide"},
        {"{\"data\":5}", "ligne de trace osdpcap sans « data »"},
        {"{\"data\":\"53 0\"}", "paquet tronqué : 2 octets, un paquet en a au moins 7"},
        {"53 00 FF FF 04 60 00", "paquet tronqué : 65535 octets annoncés, 7 reçus"},
        {"530", "nombre impair de chiffres hexadécimaux : 530"},
        {"53 00 03 00 04 60 EB AA", "8 octets hors paquet ignorés : 53 00 03 00 04 60 EB AA"},
    };
    for (const auto& [line, fault] : cases) {
        const ProgramResult result = RunTwdecode({"--osdp"}, line + "\n");
        EXPECT_EQ(result.status, 1) << line;
        EXPECT_EQ(result.err, "twdecode : -:1: " + fault + "\n") << line;
        EXPECT_EQ(result.out, "Résumé de - : 0 paquet, aucun lecteur, 0 carte, 0 code PIN, 1 "
                              "erreur de contrôle, 0 NAK\n")
            << line;
    }
}

// A security block of type 18 hides the reply's data.
TEST(OsdpProgram, EncryptedDataIsSaidEncrypted) {
    const ProgramResult result = RunTwdecode(
        {"--osdp"}, "53 80 1E 00 0E 02 18 50 AA BB CC DD EE FF 11 22 33 44 55 66 77 88 99 00 01 02 "
                    "03 04 29 46\n");
    EXPECT_EQ(
        TopLines(result.out).at(0),
        "réponse   lecteur 0  séq 2  osdp_RAW (lecture de carte en bits), canal sécurisé SCS_18 : "
        "données chiffrées ; CRC correct")
        << result.out << result.err;
}

} // namespace
} // namespace twdecode
