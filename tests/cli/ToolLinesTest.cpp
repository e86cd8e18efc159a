// Lines other tools print, read as they are printed: the length a line
// states is the length, a decimal named as the read is its data bits, and
// data that is no Wiegand frame is named and never given a probable format.
#include "input/ReadParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace twdecode {
namespace {

constexpr decoding::Frame Example = {26, 0x2F623AE};

ReadSettings Plain() {
    return {};
}

ReadSettings Searching() {
    return {Job::Wiegand, true, std::nullopt};
}

struct ToolLine {
    std::string line;
    decoding::Frame frame;
    std::string_view input; // the value the line names
    bool parityComputed;
};

// Each is read as an argument (or a line of a file) and under --chercher
// alike, at one length only.
TEST(ToolLines, EachGivesItsReadAtTheLengthItStates) {
    const std::vector<ToolLine> lines = {
        {"HID Prox TAG ID: 2006f623ae (4567) - Format Len: 26bit - FC: 123 - Card: 4567", Example,
         "2006f623ae", false},
        {"[D][wiegand:073]: received 26-bit tag: 8065495", Example, "8065495", true},
        {"[I][RAW:131]: received raw 26 bits, value 2f623ae", Example, "2f623ae", false},
        {R"({"Time":"2026-12-01T08:14:02","Wiegand":{"UID":8065495,"Size":26}})", Example,
         "8065495", true},
        {R"({"Wiegand":{"UID":7B11D7h,"Size":1Ah}})", Example, "7B11D7h", true},
        {"RFID : New Tag: 8065495, 0x7b11d7, mask: 0xffffff Bits: 26", Example, "8065495", true},
        {"Wiegand HEX = 7B11D7, DECIMAL = 8065495, Type W26", Example, "8065495", true},
        {"card: 2F623AE, FC = 123, CC = 4567, Bits: 26", Example, "2F623AE", false},
        {"HEX:2F623AE len=26", Example, "2F623AE", false},
        {"2F623AE:26", Example, "2F623AE:26", false},
        {"26=2F623AE", Example, "2F623AE", false},
        {"RR0026BD88EB80", Example, "RR0026BD88EB80", false},
        {"\x02[2F623AE]\x03 W26", Example, "2F623AE", false},
        {"card_data=\"2F623AE\" bits=26", Example, "2F623AE", false},
        // The stated length rules out the other lengths the value allows.
        {"bits=34 raw=0x18089FCDB", {34, 0x18089FCDB}, "0x18089FCDB", false},
        // Digits alone are hex after a word that names the read, with a length.
        {"card_data=531996035 len=35", {35, 0x531996035}, "531996035", false},
        // A line's own code site and card number are context, not the read.
        {"HID Prox TAG ID: 007bdf0ab (63573) - Format Len: 37 bits - FC: 123 - Card: 456789",
         {37, 0x007BDF0AB},
         "007bdf0ab",
         false},
    };
    for (const ReadSettings& settings : {Plain(), Searching()}) {
        for (const ToolLine& tool : lines) {
            SCOPED_TRACE(tool.line);
            CardRead read;
            std::string fault;
            ASSERT_EQ(ParseLine(tool.line, settings, read, fault), LineKind::Read) << fault;
            EXPECT_EQ(read.frame, tool.frame);
            EXPECT_EQ(read.others.Count(), 0U);
            EXPECT_EQ(read.input, tool.input);
            EXPECT_EQ(read.parityComputed, tool.parityComputed);
            EXPECT_EQ(read.other.kind, OtherDataKind::None);
        }
    }
}

TEST(ToolLines, KeysAreReadAsKeypadsSendThem) {
    const struct {
        std::string line;
        decoding::Frame frame;
    } keys[] = {
        {"[I][KEY]: received key 10", {4, 10}}, // ESPHome: * is 10
        {"[I][KEY]: received key 11", {4, 11}}, // and # is 11
        {"Wiegand HEX = 5, DECIMAL = 5, Type W4", {4, 5}},
        {R"({"Wiegand":{"UID":5,"Size":8}})", {8, 0xA5}},
        {"E1", {8, 0xE1}},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.line);
        CardRead read;
        std::string fault;
        ASSERT_EQ(ParseLine(key.line, Plain(), read, fault), LineKind::Read) << fault;
        EXPECT_EQ(read.frame, key.frame);
    }
    CardRead read;
    std::string fault;
    // Two hex digits without the complement are no key, nor a card.
    EXPECT_EQ(ParseLine("E2", Plain(), read, fault), LineKind::Invalid);
}

TEST(ToolLines, WithoutAStatedLengthTodaysRulesStand) {
    CardRead read;
    std::string fault;
    // A log's line still needs --chercher, and says so.
    EXPECT_EQ(
        ParseLine("2026-12-01 08:14:02 porte 3 lecture 26:2F623AE refusée", Plain(), read, fault),
        LineKind::Invalid);
    // A decimal without a length is no read.
    EXPECT_EQ(ParseLine("received tag: 8065495", Plain(), read, fault), LineKind::Invalid);
    // Hex after a tool's word, no length: every length it allows.
    ASSERT_EQ(ParseLine("[+] Wiegand: 0x200a9dfea", Plain(), read, fault), LineKind::Read);
    EXPECT_EQ(read.frame, (decoding::Frame{34, 0x200A9DFEA}));
    EXPECT_GT(read.others.Count(), 0U);
}

struct OtherData {
    std::string line;
    OtherDataKind kind;
    std::string_view input;
    decoding::Frame frame; // what a Wiegand reader sends
};

TEST(ToolLines, DataOfAnotherKindIsNamedWithWhatAWiegandReaderSends) {
    const std::vector<OtherData> data = {
        {"EM TAG ID      : 1A2B3C4D5E", OtherDataKind::Em4100, "1A2B3C4D5E", {26, 0x2789ABD}},
        {"[+] EM 410x ID 1A2B3C4D5E", OtherDataKind::Em4100, "1A2B3C4D5E", {26, 0x2789ABD}},
        {"UID 1A2B3C4D5E", OtherDataKind::Em4100, "1A2B3C4D5E", {26, 0x2789ABD}},
        {"\x02"
         "1A2B3C4D5E1E\x03",
         OtherDataKind::Em4100,
         "1A2B3C4D5E",
         {26, 0x2789ABD}},
        {"IO Prox XSF(01)66:25342 (007859a0362ff523) [48 crc ok]",
         OtherDataKind::IoProx,
         "007859a0362ff523",
         {26, 0x0CCC5FD}},
        {"[+] Indala (len 64)  Raw: a0000000d1821a72",
         OtherDataKind::Indala,
         "a0000000d1821a72",
         {64, 0xA0000000D1821A72}},
        {"[+] DemodBuffer: 1D5559555569A9A556596695",
         OtherDataKind::HidProx,
         "1D5559555569A9A556596695",
         {26, 0x2EC1258}},
        {"[+]  UID: 04 A2 2B 1A", OtherDataKind::Uid1356, "04 A2 2B 1A", {34, 0x009445634}},
        {"UID 04A22B1A", OtherDataKind::Uid1356, "04A22B1A", {34, 0x009445634}},
    };
    for (const ReadSettings& settings : {Plain(), Searching()}) {
        for (const OtherData& other : data) {
            SCOPED_TRACE(other.line);
            CardRead read;
            std::string fault;
            ASSERT_EQ(ParseLine(other.line, settings, read, fault), LineKind::Read) << fault;
            EXPECT_EQ(read.other.kind, other.kind);
            EXPECT_EQ(read.input, other.input);
            EXPECT_EQ(read.frame, other.frame);
        }
    }
}

TEST(ToolLines, OtherDataNeedsTheLineOrItsShapeToSaySo) {
    CardRead read;
    std::string fault;
    // HID's tools print their frames under "TAG ID" too: the header says it.
    ASSERT_EQ(ParseLine("HID Prox TAG ID: 2006F623AE", Plain(), read, fault), LineKind::Read);
    EXPECT_EQ(read.other.kind, OtherDataKind::None);
    EXPECT_EQ(read.frame, Example);
    // Ten hex digits alone may be an EM4100 ID: the frames come first.
    ASSERT_EQ(ParseLine("0A004D7603", Plain(), read, fault), LineKind::Read);
    EXPECT_EQ(read.other.kind, OtherDataKind::Em4100);
    EXPECT_TRUE(read.other.onlyMaybe);
    EXPECT_NE(read.frame.length, 26);
    // Twelve digits whose check byte is wrong are no EM4100 ID.
    ASSERT_EQ(ParseLine("1A2B3C4D5E7C", Plain(), read, fault), LineKind::Read);
    EXPECT_EQ(read.other.kind, OtherDataKind::None);
    // Nor is a 64-bit value without the ioProx preamble.
    ParseLine("0x807859a0362ff523", Plain(), read, fault);
    EXPECT_EQ(read.other.kind, OtherDataKind::None);
}

// A converter's six hex digits (24 data bits) and a card's printed 3+5
// number are read at the first try where nothing else reads them.
TEST(ToolLines, ConverterHexAndPrintedThreePlusFiveAreReadWhereUnambiguous) {
    const struct {
        std::string line;
        decoding::Frame frame;
        bool parityComputed;
    } cases[] = {
        {"7B11D7", Example, true},
        {"123,04567", Example, true},
        // Bare hex reads a 20-bit frame in these: it stands.
        {"0D1E24", {20, 0xD1E24}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CardRead read;
        std::string fault;
        ASSERT_EQ(ParseLine(c.line, Plain(), read, fault), LineKind::Read) << fault;
        EXPECT_EQ(read.frame, c.frame);
        EXPECT_EQ(read.parityComputed, c.parityComputed);
        EXPECT_EQ(read.input, c.line);
    }
    for (const std::string line : {"123,4567", "1234,04567", "7B11D7A"}) {
        CardRead read;
        std::string fault;
        EXPECT_NE(ParseLine(line, Plain(), read, fault), LineKind::Read) << line;
    }
}

} // namespace
} // namespace twdecode
