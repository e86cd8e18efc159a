// Every way equipment prints a read, with the worked examples the README and
// the manual page show, and what the parser says about the ones it refuses.
#include "ReadText.h"
#include "decoding/formats/FormatEncoder.h"
#include "decoding/formats/StandardParityFormat.h"
#include "input/ReadParser.h"
#include "input/forms/CandidateOrder.h"
#include "run/ReadReport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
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

ReadSettings Decimal(std::int32_t length) {
    return {Job::Wiegand, false, DecimalReading{length, false}};
}

ReadSettings FacilityAndCard() {
    return {Job::Wiegand, false, DecimalReading{0, true}};
}

struct WorkedExample {
    std::string line;
    ReadSettings settings;
    decoding::Frame frame;
    ReadForm form;
    std::string_view input;  // the read as it is shown
    std::string_view before; // its context
    std::string_view after;
};

// The examples of the table of forms in the README and the manual page.
std::vector<WorkedExample> WorkedExamples() {
    return {
        {"26.0.0.128.235.136.189", Plain(), Example, ReadForm::SevenBytes, "26.0.0.128.235.136.189",
         "", ""},
        {"26 0 0 128 235 136 189", Plain(), Example, ReadForm::SevenBytes, "26 0 0 128 235 136 189",
         "", ""},
        {"26,0,0,128,235,136,189", Plain(), Example, ReadForm::SevenBytes, "26,0,0,128,235,136,189",
         "", ""},
        {"26:2F623AE", Plain(), Example, ReadForm::Hex, "26:2F623AE", "", ""},
        {"26:2F623AE   # porte du hall", Plain(), Example, ReadForm::Hex, "26:2F623AE", "",
         "porte du hall"},
        {"0b10111101100010001110101110", Plain(), Example, ReadForm::Bits,
         "0b10111101100010001110101110", "", ""},
        {"2F623AE", Plain(), Example, ReadForm::BareHex, "2F623AE", "", ""},
        {"0x2F623AE", Plain(), Example, ReadForm::BareHex, "0x2F623AE", "", ""},
        {"2006F623AE", Plain(), Example, ReadForm::ReaderHex, "2006F623AE", "", ""},
        {"8065495", Decimal(26), Example, ReadForm::Decimal, "8065495", "", ""},
        {"12304567", FacilityAndCard(), Example, ReadForm::Decimal, "12304567", "", ""},
        {"123,04567", Plain(), Example, ReadForm::Decimal, "123,04567", "", ""},
        {"7B11D7", Plain(), Example, ReadForm::Decimal, "7B11D7", "", ""},
        {"2026-12-01 08:14:02 porte 3 lecture 26:2F623AE refusée", Searching(), Example,
         ReadForm::Hex, "26:2F623AE", "2026-12-01 08:14:02 porte 3 lecture", "refusée"},
        {"received raw 34 bits, value 200a9dfea",
         Searching(),
         {34, 0x200A9DFEA},
         ReadForm::Hex,
         "200a9dfea",
         "received raw 34 bits, value",
         ""},
        {"[+] Wiegand: 2006F623AE", Searching(), Example, ReadForm::ReaderHex, "2006F623AE",
         "[+] Wiegand:", ""},
        {"56:8000000000001F",
         Plain(),
         {56, 0x8000000000001F},
         ReadForm::Hex,
         "56:8000000000001F",
         "",
         ""},
    };
}

TEST(ReadForms, EveryWorkedExampleReadsAsItsFrame) {
    for (const WorkedExample& example : WorkedExamples()) {
        SCOPED_TRACE(example.line);
        CardRead read;
        std::string fault;
        ASSERT_EQ(ParseLine(example.line, example.settings, read, fault), LineKind::Read) << fault;
        EXPECT_EQ(read.frame, example.frame);
        EXPECT_EQ(read.form, example.form);
        EXPECT_EQ(read.input, example.input);
        EXPECT_EQ(read.contextBefore, example.before);
        EXPECT_EQ(read.contextAfter, example.after);
        EXPECT_FALSE(read.bitsAfterFrame);
        EXPECT_EQ(read.parityComputed, example.form == ReadForm::Decimal);
    }
}

std::string WholeFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The README's table of forms and the manual page show these very examples.
TEST(ReadForms, TheReadmeAndTheManualShowEveryWorkedExample) {
    const std::filesystem::path root = TW_SOURCE_DIR;
    const std::string readme = WholeFile(root / "README.md");
    std::string manual = WholeFile(root / "packaging/man/twdecode.1");
    // The page escapes its minus signs.
    for (std::size_t at; (at = manual.find("\\-")) != std::string::npos;) {
        manual.erase(at, 1);
    }
    for (const WorkedExample& example : WorkedExamples()) {
        EXPECT_NE(readme.find(example.line), std::string::npos) << "README: " << example.line;
        EXPECT_NE(manual.find(example.line), std::string::npos) << "manual: " << example.line;
    }
}

TEST(ReadForms, BitsAfterTheFrameAreIgnoredAsTheWindowIgnoresThem) {
    CardRead read;
    std::string fault;
    ASSERT_EQ(ParseLine("26.0.0.129.235.136.189", Plain(), read, fault), LineKind::Read);
    EXPECT_EQ(read.frame, Example);
    EXPECT_TRUE(read.bitsAfterFrame);
    EXPECT_EQ(read.bytes, (decoding::SevenBytes{26, 0, 0, 129, 235, 136, 189}));
    ASSERT_EQ(ParseLine("1.1.0.0.0.0.128", Plain(), read, fault), LineKind::Read);
    EXPECT_EQ(read.frame, (decoding::Frame{1, 1}));
    EXPECT_TRUE(read.bitsAfterFrame);
    // A 48-bit frame has no bits after it; the next read starts clean.
    ASSERT_EQ(ParseLine("48.255.255.255.255.255.255", Plain(), read, fault), LineKind::Read);
    EXPECT_FALSE(read.bitsAfterFrame);
}

// Hex without a length: every length the digits allow whose checks pass,
// a known format before the standard parity alone.
TEST(ReadForms, BareHexListsEveryLikelyLengthTheLikeliestFirst) {
    CardRead read;
    std::string fault;
    ASSERT_EQ(ParseLine("0x200a9dfea", Plain(), read, fault), LineKind::Read);
    EXPECT_EQ(read.frame, (decoding::Frame{34, 0x200A9DFEA})); // H10306
    std::vector<std::int32_t> lengths;
    for (const decoding::Frame& frame : read.others.Frames()) {
        lengths.push_back(frame.length);
        EXPECT_EQ(frame.bits, 0x200A9DFEAU);
        EXPECT_NE(forms::StrengthOf(frame), forms::FrameStrength::NoneCorrect);
    }
    // 36 bits has a probable format (C15001); at 35 only the standard parity
    // is correct.
    EXPECT_EQ(lengths, (std::vector<std::int32_t>{36, 35}));
    // A 37-bit value may start with 0B: hex, unless only bits follow.
    ASSERT_EQ(ParseLine("0B10484030", Plain(), read, fault), LineKind::Read) << fault;
    EXPECT_EQ(read.frame, (decoding::Frame{37, 0xB10484030}));
    EXPECT_EQ(ParseLine("0b1011012", Plain(), read, fault), LineKind::Invalid);
    // Leading zeros count: nine digits allow 34 bits.
    ASSERT_EQ(ParseLine("0002F623AE", Plain(), read, fault), LineKind::Read);
    EXPECT_EQ(read.frame, Example);
    // A frame longer than 37 bits carries a start bit at bit N.
    decoding::FieldValues values{};
    values[static_cast<std::size_t>(decoding::FieldKind::SiteCode)] = 0x400000;
    values[static_cast<std::size_t>(decoding::FieldKind::CardNumber)] = 1;
    const decoding::Frame standard48 =
        decoding::EncodeCard(decoding::StandardParityFormat(48, 23), values).frame;
    ASSERT_EQ(forms::StrengthOf(standard48), forms::FrameStrength::StandardCorrect);
    ASSERT_EQ(ParseLine(ReaderText(standard48), Plain(), read, fault), LineKind::Read) << fault;
    bool found = read.frame == standard48;
    for (const decoding::Frame& frame : read.others.Frames()) {
        found = found || frame == standard48;
    }
    EXPECT_TRUE(found);
}

// What reader tools print reads back as the frame, first, for the lengths
// they print in each way: under a header to 36 bits, plain at 37.
TEST(ReadForms, TheReaderHeaderFormRoundTripsWithWhatReaderToolsPrint) {
    EXPECT_EQ(ReaderText(Example), "2006F623AE");
    std::mt19937_64 random(37);
    for (const std::int32_t length : {26, 34, 35, 37}) {
        for (int trial = 0; trial < 300; ++trial) {
            // Frames of the commonest format of that length, checks right.
            const decoding::FormatCatalogue& catalogue = decoding::FormatCatalogue::BuiltIn();
            const decoding::FormatDefinition& format =
                catalogue.Format(catalogue.FormatsOfLength(length).front());
            decoding::FieldValues values{};
            for (const decoding::FieldKind kind : decoding::AllFieldKinds) {
                const decoding::FieldLayout& field = format.Field(kind);
                if (field.Present() && !field.fixedValue) {
                    values[static_cast<std::size_t>(kind)] = random() % (field.Largest() + 1);
                }
            }
            const decoding::Frame frame = decoding::EncodeCard(format, values).frame;
            const std::string printed = ReaderText(frame);
            SCOPED_TRACE(printed);
            EXPECT_EQ(printed.size(), 10U);
            // Digits alone are a decimal number: such a value is written with 0x.
            const bool decimalDigitsOnly =
                printed.find_first_not_of("0123456789") == std::string::npos;
            const std::string written = decimalDigitsOnly ? "0x" + printed : printed;
            CardRead read;
            std::string fault;
            ASSERT_EQ(ParseLine(written, Plain(), read, fault), LineKind::Read) << fault;
            if (length < 37) {
                ASSERT_EQ(read.frame, frame);
                EXPECT_EQ(read.form, ReadForm::ReaderHex);
                continue;
            }
            // Plain hex: the frame is one of the lengths listed; which comes
            // first is the format ranking's to say.
            bool listed = read.frame == frame;
            for (const decoding::Frame& other : read.others.Frames()) {
                listed = listed || other == frame;
            }
            ASSERT_TRUE(listed);
        }
    }
}

TEST(ReadForms, DecimalNumbersOfKeyboardReaders) {
    CardRead read;
    std::string fault;
    // --decimal 3+5: one frame for every format that holds exactly both
    // values, the commonest first; those whose frame reads back as 123/4567
    // in its probable format (a BQT34 frame is an H10306 one, a Sie36 one
    // a C15001 one).
    ASSERT_EQ(ParseLine("12304567", FacilityAndCard(), read, fault), LineKind::Read);
    EXPECT_EQ(read.frame, (decoding::Frame{26, 0x2F623AE}));
    std::vector<std::string_view> formats;
    for (const decoding::Frame& frame : read.others.Frames()) {
        const WiegandReport report = DecodeWiegand(frame, std::nullopt);
        const decoding::FormatReading* probable = report.readings.Probable();
        if (probable != nullptr && probable->Field(decoding::FieldKind::SiteCode) == 123U &&
            probable->Field(decoding::FieldKind::CardNumber) == 4567U) {
            formats.push_back(report.FormatOf(*probable).name);
        }
    }
    EXPECT_EQ(formats, (std::vector<std::string_view>{
                           "C1000-35", "C1000-48", "H10306", "H10304", "P10001", "2804W", "ATSW30",
                           "D10202", "H10306", "C15001", "C15001", "PW39", "Verkada40", "H800002",
                           "Wiegand50", "Avig56"}));
    // --decimal N reads back what ReadText writes, for every length.
    std::mt19937_64 random(8);
    for (std::int32_t length = 3; length <= decoding::WidestFrameLength; ++length) {
        decoding::FieldValues dataBits{};
        dataBits[static_cast<std::size_t>(decoding::FieldKind::CardNumber)] =
            random() & decoding::LowBits(length - 2);
        const decoding::Frame frame =
            decoding::EncodeCard(decoding::StandardParityFormat(length, 0), dataBits).frame;
        ASSERT_EQ(ParseLine(ReadText(frame, ReadForm::Decimal), Decimal(length), read, fault),
                  LineKind::Read)
            << fault;
        ASSERT_EQ(read.frame, frame);
    }
}

// Inside a log line, only what cannot be a date, a time, a door or a count
// is taken for a read.
TEST(ReadForms, LogLinesWithoutAReadAreNoFault) {
    for (const std::string_view line :
         {"2026-12-01 08:14:02 porte 3 ouverte", "17:02:11 B2 badge refusé 12345678",
          "porte B2, 08:14, 3 essais", "connexion 192.168.1.20 établie", "code defaced abcdef0",
          "26:2F6 trop court", "8:2F623AE"}) {
        SCOPED_TRACE(line);
        CardRead read;
        std::string fault;
        EXPECT_EQ(ParseLine(line, Searching(), read, fault), LineKind::NoRead);
    }
    CardRead read;
    std::string fault;
    // The first read of the line; punctuation around it is context.
    ASSERT_EQ(
        ParseLine("lecture=(0b10111101100010001110101110), puis 26:0", Searching(), read, fault),
        LineKind::Read);
    EXPECT_EQ(read.frame, Example);
    EXPECT_EQ(read.contextBefore, "lecture=(");
    EXPECT_EQ(read.contextAfter, "), puis 26:0");
    ASSERT_EQ(ParseLine("porte 3 : 26.0.0.128.235.136.189.", Searching(), read, fault),
              LineKind::Read);
    EXPECT_EQ(read.frame, Example);
    // A word in a read's form that does not decode is skipped: the next one
    // may be the read.
    EXPECT_EQ(ParseLine("porte 3 : 26.0.0.300.235.136.189", Searching(), read, fault),
              LineKind::NoRead);
    ASSERT_EQ(ParseLine("26.0.0.300.235.136.189 puis 26:2F623AE", Searching(), read, fault),
              LineKind::Read);
    EXPECT_EQ(read.input, "26:2F623AE");
}

// Sixteen hex digits after any number of zeros are 64 bits, not more.
TEST(ReadForms, LeadingZerosOfHexCountForNoBits) {
    CardRead read;
    std::string fault;
    ASSERT_EQ(ParseLine("64:0000FFFFFFFFFFFFFFFF", Plain(), read, fault), LineKind::Read) << fault;
    EXPECT_EQ(read.frame.length, 64);
    EXPECT_EQ(read.frame.bits, ~std::uint64_t{0});
}

struct Refusal {
    std::string line;
    ReadSettings settings;
    std::string_view fault;
};

TEST(ReadForms, EveryRefusalSaysWhy) {
    const Refusal table[] = {
        {"26:0b1011", Plain(),
         "« 26:0b1011 » : hexadécimal attendu après « : » ; des bits s'écrivent sans longueur, "
         "0b suivi des bits"},
        {"8065495", Plain(),
         "« 8065495 » : nombre décimal ; d'un lecteur clavier, lisez-le avec --decimal N (N "
         "bits) ou --decimal 3+5 ; en hexadécimal, écrivez 0x8065495"},
        {"1234ABC", Plain(),
         "« 1234ABC » : ni un format connu ni la parité standard ne sont corrects de 25 à 28 "
         "bits ; écrivez la longueur devant la valeur, comme 26:2F623AE"},
        {"0x", Plain(), "valeur hexadécimale manquante après 0x"},
        {"0x12345678901234567", Plain(), "« 0x12345678901234567 » : plus de 64 bits"},
        // Leading zeros count for nothing, before seventeen digits as before sixteen.
        {"0x0000012345678901234567", Plain(), "« 0x0000012345678901234567 » : plus de 64 bits"},
        {"64:00001FFFFFFFFFFFFFFFF", Plain(), "valeur « 00001FFFFFFFFFFFFFFFF » : plus de 64 bits"},
        {"1:3", Plain(), "valeur « 3 » : plus de 1 bit"},
        {"26.0.0.\xFF.0.0.0", Plain(), "octet 4 : « \\xFF » n'est pas un nombre décimal"},
        {"26:\xC3\xA9\xFF", Plain(), "valeur « é\\xFF » : pas un nombre hexadécimal"},
        {"99999999", Decimal(26),
         "« 99999999 » : plus de 24 bits de données pour une trame de 26 bits"},
        {"123456789", FacilityAndCard(),
         "« 123456789 » : --decimal 3+5 lit au plus 8 chiffres (3 du code site, 5 du numéro de "
         "carte)"},
        {"0x8065495", Decimal(26),
         "« 0x8065495 » : ni un format connu ni la parité standard ne sont corrects en 28 bits ; "
         "écrivez la longueur devant la valeur, comme 26:2F623AE"},
    };
    for (const Refusal& row : table) {
        SCOPED_TRACE(row.line);
        CardRead read;
        std::string fault;
        ASSERT_EQ(ParseLine(row.line, row.settings, read, fault), LineKind::Invalid);
        EXPECT_EQ(fault, row.fault);
    }
}

} // namespace
} // namespace twdecode
