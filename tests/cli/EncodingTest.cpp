// Encoding through the program, on the format catalogue: every format with
// the worked values, the refusals, --encoder tous, and the site's own formats.
#include "ProgramRun.h"
#include "decoding/formats/FormatCatalogue.h"
#include "decoding/formats/FormatEncoder.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace twdecode::testing {
namespace {

using decoding::FieldKind;
using decoding::FormatCatalogue;

// Ends the messages that come with exit status 2 in the refusal table; those with status 1 end in
// a bare newline. It begins with a newline of its own, so a row appends it straight to the
// message.
const std::string TryHelp = "\nEssayez « twdecode --help ».\n";

// The columns of an encoded card's TSV line; the first field, a format's
// code site, is in code_systeme.
enum Column : std::size_t {
    // These names index what TsvCells returns, so their order has to be that of the cells in the
    // program's line: one left out here shifts the names after it onto the wrong cell. ColumnCount
    // stays last, which makes it 12, the number of cells expected.
    Format,
    SystemCode,
    CardNumber,
    Length,
    Bits,
    Hex,
    SevenBytes,
    IssueLevel,
    OemCode,
    Key,
    Pin,
    PinCoding,
    ColumnCount
};

// The worked example and small values for the other fields, in FieldKind
// order, with the options that give them.
constexpr std::array<std::uint64_t, decoding::FieldKindCount> WorkedValues = {123, 4567, 3, 5};
// Parallel to WorkedValues and FieldColumns: one index means the same field in the three arrays.
// Index 0 gives --code-site, 123 and SystemCode; index 1 gives --numero-carte, 4567 and
// CardNumber.
const std::array<std::string, decoding::FieldKindCount> FieldOptions = {
    "--code-site", "--numero-carte", "--niveau", "--oem"};
constexpr std::array<Column, decoding::FieldKindCount> FieldColumns = {SystemCode, CardNumber,
                                                                       IssueLevel, OemCode};

// The arrays above rely on FieldKind counting from 0 without a gap. With its enumerators in
// another order the code would still compile, but pair a value with another field's option.
std::size_t IndexOf(FieldKind kind) {
    return static_cast<std::size_t>(kind);
}

// A field without a value becomes an empty string and zero becomes "0", so a missing code site and
// code site 0 stay apart when compared with a TSV cell.
std::string Cell(const std::optional<std::uint64_t>& value) {
    return value ? std::to_string(*value) : "";
}

// The frame a TSV line carries, read back from its length and hex.
decoding::Frame FrameOf(const std::vector<std::string>& cells) {
    // The hex cell has to be bare digits: stoull stops at the first character that is not one, so
    // "26:2F623AE" would be read as 0x26. A cell that starts with no number makes the conversion
    // throw, which gtest reports as a failure.
    return {std::stoi(cells.at(Length)), std::stoull(cells.at(Hex), nullptr, 16)};
}

// The card the program wrote reads back with its format, checks passing,
// each field holding what the TSV line says.
void ExpectReadsBack(const FormatCatalogue& catalogue, const std::vector<std::string>& cells) {
    // A name the catalogue does not know has to stop here, before *index is dereferenced. ASSERT
    // leaves this helper but not the test that called it, which goes on with its next step.
    const auto index = catalogue.Find(cells.at(Format));
    ASSERT_TRUE(index.has_value()) << cells.at(Format);
    const decoding::FormatReading reading = catalogue.ReadWith(FrameOf(cells), *index);
    // Rules out one verdict instead of asking for a success, because a format can have no check to
    // pass: ind27 has none.
    EXPECT_NE(reading.verdict, decoding::Verdict::ChecksFail) << cells.at(Format);
    for (const FieldKind kind : decoding::AllFieldKinds) {
        // Compared as text, so a field the format lacks must be empty on both sides. A default
        // counts as a written value: C15001 encoded without --oem has 900 in its line, and the
        // frame must read 900 too.
        EXPECT_EQ(Cell(reading.Field(kind)), cells.at(FieldColumns[IndexOf(kind)]))
            << cells.at(Format) << " " << FieldOptions[IndexOf(kind)];
    }
}

// Every format is given the worked values for the fields it has (none for
// a field with a fixed value): it encodes them when they fit, and the card
// reads back; otherwise the core's refusal, exit 1.
TEST(Encoding, EveryFormatEncodesTheWorkedValuesWhereTheyFit) {
    const FormatCatalogue& catalogue = FormatCatalogue::BuiltIn();
    std::vector<std::string> refused;
    for (const decoding::FormatDefinition& format : catalogue.Formats()) {
        SCOPED_TRACE(format.name);
        std::vector<std::string> arguments = {"--encoder", format.name, "--format", "tsv"};
        decoding::FieldValues values{};
        for (const FieldKind kind : decoding::AllFieldKinds) {
            const decoding::FieldLayout& field = format.Field(kind);
            if (field.Present() && !field.fixedValue) {
                values[IndexOf(kind)] = WorkedValues[IndexOf(kind)];
                arguments.insert(arguments.end(), {FieldOptions[IndexOf(kind)],
                                                   std::to_string(WorkedValues[IndexOf(kind)])});
            }
        }
        const ProgramResult result = RunTwdecode(arguments);
        const decoding::CardEncoding expected = decoding::EncodeCard(format, values);
        if (expected.refusal) {
            refused.push_back(format.name);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err,
                      "twdecode : " + decoding::RefusalText(*expected.refusal, format) + "\n");
            EXPECT_EQ(result.out, "");
            continue;
        }
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> lines = OutputLines(result.out);
        ASSERT_EQ(lines.size(), 2U);
        ExpectReadsBack(catalogue, TsvCells(lines[1]));
        EXPECT_EQ(FrameOf(TsvCells(lines[1])), expected.frame);
    }
    // ind26's numéro de carte has 12 bits, too few for 4567; ADT31's code
    // site 4 and MDI37's 6, too few for 123; Wiegand36's OEM code 2, too
    // few for the worked one.
    EXPECT_EQ(refused, (std::vector<std::string>{"ind26", "ADT31", "Wiegand36", "MDI37"}));
}

// Published frames, as the technician reads them in the text output.
TEST(Encoding, PublicExamplesGiveTheirPublishedFrames) {
    // First row, split by hand: 1, then 00101010 = 42, then 0000000001000101 = 69, then 0. The
    // first twelve data bits hold three ones, so the even parity bit in front is 1; the last
    // twelve also hold three, so the odd parity bit at the end is 0.
    const std::array<std::array<std::string, 4>, 4> table = {{
        {"H10301", "42", "69", "0b10010101000000000010001010"},
        {"ind26", "42", "69", "0b10000001010100000010001010"},
        {"ind27", "42", "69", "0b000000010101000000001000101"},
        {"h10301", "123", "4567", "0b10111101100010001110101110"},
    }};
    for (const auto& [format, site, card, bits] : table) {
        SCOPED_TRACE(format);
        const ProgramResult result =
            RunTwdecode({"--encoder", format, "--code-site", site, "--numero-carte", card});
        ASSERT_EQ(result.status, 0) << result.err;
        // The label, its padding and the final newline are part of the search, so a frame with
        // extra bits at either end does not match.
        EXPECT_NE(result.out.find("  Bits                 " + bits + "\n"), std::string::npos)
            << result.out;
    }
}

// One command line with its outcome. The text leaves out the "twdecode : " prefix, which the loop
// adds, but includes the ending, because that differs with the status.
struct RefusalRow {
    std::vector<std::string> arguments;
    int status;
    std::string err;
};

TEST(Encoding, EachRefusalSaysWhatIsWrongWithTheValueOrTheFormat) {
    // The limit in a message follows from the field: 8 bits give 255, 2 bits give 3, 8 BCD digits
    // give 99999999. The value is repeated as typed, so 000128 keeps its zeros, and
    // 18446744073709551616, which is 2^64 and overflows a 64-bit integer, still gets the ordinary
    // "au plus" message. --code-systeme and --code-site set the same field, hence "code site 1"
    // for HCP32.
    const RefusalRow table[] = {
        // A value too large for its field, or not the field's only value: exit 1.
        {{"--encoder", "H10301", "--code-site", "256", "--numero-carte", "1"},
         1,
         "code site 256 : au plus 255 (8 bits) en H10301\n"},
        {{"--encoder", "H10320", "--numero-carte", "100000000"},
         1,
         "numéro de carte 100000000 : au plus 99999999 (8 chiffres BCD) en H10320\n"},
        {{"--encoder", "S12906", "--code-site", "1", "--numero-carte", "1", "--niveau", "4"},
         1,
         "niveau d'émission 4 : au plus 3 (2 bits) en S12906\n"},
        {{"--encoder", "BC40", "--code-site", "1", "--numero-carte", "1", "--oem", "000128"},
         1,
         "code OEM 000128 : au plus 127 (7 bits) en BC40\n"},
        {{"--encoder", "IR56", "--code-site", "1", "--numero-carte", "18446744073709551616"},
         1,
         "numéro de carte 18446744073709551616 : au plus 4294967295 (32 bits) en IR56\n"},
        {{"--encoder", "S12906b", "--code-site", "5", "--numero-carte", "1"},
         1,
         "code site 5 : S12906b a toujours le code site 217\n"},
        // A value for a field the format lacks, a field left without one: exit 2.
        {{"--encoder", "H10301", "--code-site", "1", "--numero-carte", "1", "--oem", "2"},
         2,
         "code OEM 2 : H10301 n'a pas de code OEM" + TryHelp},
        {{"--encoder", "HCP32", "--code-systeme", "1", "--numero-carte", "1"},
         2,
         "code site 1 : HCP32 n'a pas de code site" + TryHelp},
        {{"--encoder", "S12906", "--numero-carte", "1"},
         2,
         "--encoder S12906 demande --code-site et --niveau" + TryHelp},
        {{"--encoder", "ISCS", "--numero-carte", "1"},
         2,
         "--encoder ISCS demande --code-site et --oem" + TryHelp},
        {{"--encoder", "Kastle", "--code-site", "1", "--numero-carte", "1", "--niveau", "x"},
         2,
         "--niveau x : pas un nombre décimal" + TryHelp},
        {{"--encoder", "H10301", "--partage", "8/16", "--code-site", "1", "--numero-carte", "1"},
         2,
         "--partage va avec --encoder suivi d'une longueur, pas d'un format" + TryHelp},
        // The standard parity has a code système and a numéro de carte only.
        {{"--encoder", "26", "--numero-carte", "1", "--code-systeme", "1", "--niveau", "1"},
         2,
         "26 bits n'a pas de niveau d'émission : retirez --niveau" + TryHelp},
        {{"--encoder", "26", "--partage", "0/24", "--code-site", "1", "--numero-carte", "1"},
         2,
         "26 bits n'a pas de code système : retirez --code-site" + TryHelp},
        // Nothing holds a card number of 65 bits.
        {{"--encoder", "tous", "--numero-carte", "36893488147419103232"},
         1,
         "--encoder tous : aucun format connu ne tient ces valeurs\n"},
    };
    for (const RefusalRow& row : table) {
        SCOPED_TRACE(row.err);
        const ProgramResult result = RunTwdecode(row.arguments);
        EXPECT_EQ(result.status, row.status);
        // The whole error output is compared, not a part of it, so a second message or a missing
        // help line fails the row.
        EXPECT_EQ(result.err, "twdecode : " + row.err);
        EXPECT_EQ(result.out, "");
    }
}

// The issue level and the OEM code reach their fields; a default is written
// when no value is given, and shown.
TEST(Encoding, IssueLevelAndOemCodeAreEncodedAndShown) {
    // The heading shows what was written on the card, not what was typed: 900 comes from C15001's
    // default and 217 from S12906b's fixed code site. "026" is taken as a length, so the heading
    // says 26 bits and code système, the term used without a named format.
    const std::pair<std::vector<std::string>, std::string> table[] = {
        {{"--encoder", "S12906", "--code-site", "1", "--numero-carte", "2", "--niveau", "3"},
         "S12906 : code site 1, numéro de carte 2, niveau d'émission 3\n"},
        {{"--encoder", "C15001", "--code-site", "1", "--numero-carte", "2"},
         "C15001 : code site 1, numéro de carte 2, code OEM 900\n"},
        {{"--encoder", "C15001", "--code-site", "1", "--numero-carte", "2", "--oem", "5"},
         "C15001 : code site 1, numéro de carte 2, code OEM 5\n"},
        {{"--encoder", "S12906b", "--numero-carte", "2"},
         "S12906b : code site 217, numéro de carte 2\n"},
        {{"--encoder", "026", "--code-site", "1", "--numero-carte", "2"},
         "26 bits : code système 1, numéro de carte 2\n"},
    };
    for (const auto& [arguments, heading] : table) {
        SCOPED_TRACE(heading);
        const ProgramResult text = RunTwdecode(arguments);
        ASSERT_EQ(text.status, 0) << text.err;
        // Takes the first line with its newline. If the output had none, npos + 1 wraps to 0 and
        // the result is an empty string, so the row fails on the comparison without an exception.
        EXPECT_EQ(text.out.substr(0, text.out.find('\n') + 1), heading);
    }
    const ProgramResult tsv = RunTwdecode({"--encoder", "kastle", "--code-site", "7", "--niveau",
                                           "9", "--numero-carte", "8", "--format", "tsv"});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    const std::vector<std::string> cells = TsvCells(OutputLines(tsv.out).at(1));
    // The count has to hold before the iterator arithmetic below, which would run past the end of
    // a shorter line.
    ASSERT_EQ(cells.size(), ColumnCount) << "the code site once, in code_systeme";
    EXPECT_EQ(cells.at(SystemCode), "7");
    // The range stops before Key, so it holds two cells: issue level 9, and an OEM code left
    // empty, not 0, because no value was written.
    EXPECT_EQ(std::vector<std::string>(cells.begin() + IssueLevel, cells.begin() + Key),
              (std::vector<std::string>{"9", ""}));
    ExpectReadsBack(FormatCatalogue::BuiltIn(), cells);

    const ProgramResult json = RunTwdecode(
        {"--encoder", "C15001", "--code-site", "1", "--numero-carte", "2", "--format", "json"});
    // No level and no OEM code were given: the missing field is null, while the default appears as
    // the number 900. The closing brace in the pattern ties "oem" to the end of its object.
    EXPECT_NE(json.out.find(R"("code_site":1,"niveau":null,"oem":900})"), std::string::npos)
        << json.out;
}

// A name or an alias, in any case, is the same format.
TEST(Encoding, AFormatIsFoundByNameOrAliasInAnyCase) {
    const std::vector<std::string> values = {"--code-site", "100", "--numero-carte", "200"};
    // Equal outputs collapse into one element, so a size of 1 after the loop proves that the four
    // spellings gave the same text. The heading checked last shows that this text carries the
    // format's name even when an alias was typed.
    std::set<std::string> outputs;
    for (const std::string name : {"C1000-35", "c1000-35", "C1k35s", "c1K35S"}) {
        std::vector<std::string> arguments = {"--encoder", name};
        arguments.insert(arguments.end(), values.begin(), values.end());
        const ProgramResult result = RunTwdecode(arguments);
        EXPECT_EQ(result.status, 0) << name << ": " << result.err;
        outputs.insert(result.out);
    }
    ASSERT_EQ(outputs.size(), 1U);
    EXPECT_TRUE(outputs.begin()->starts_with("C1000-35 : code site 100, numéro de carte 200\n"));
}

// Seven bytes hold 48 frame bits: a longer card has none, in every output.
TEST(Encoding, ACardAbove48BitsHasNoSevenBytes) {
    const std::vector<std::string> encode = {"--encoder", "Avig56",         "--code-site",
                                             "1",         "--numero-carte", "2"};
    const ProgramResult text = RunTwdecode(encode);
    EXPECT_EQ(text.out, "Avig56 : code site 1, numéro de carte 2\n"
                        "  Sept octets          sans objet (plus de 48 bits)\n"
                        "  Hexadécimal          56:80000800000004\n"
                        "  Bits                 0b1000000000000000000010000000000000000000000000000"
                        "0000100\n");
    // Works on a copy, so that encode can serve again for the JSON run. The missing value is an
    // empty cell in TSV, null in JSON and a phrase in the text output.
    std::vector<std::string> tsv = encode;
    tsv.insert(tsv.end(), {"--format", "tsv"});
    EXPECT_EQ(TsvCells(OutputLines(RunTwdecode(tsv).out).at(1)).at(SevenBytes), "");
    std::vector<std::string> json = encode;
    json.insert(json.end(), {"--format", "json"});
    EXPECT_NE(RunTwdecode(json).out.find(R"("octets":null,)"), std::string::npos);
}

// Starts at 1 to skip the header. Empty output, or a header alone, gives an empty list, so callers
// check the size before they use an element.
std::vector<std::string> FirstCells(const std::string& tsv) {
    std::vector<std::string> names;
    const std::vector<std::string> lines = OutputLines(tsv);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        names.push_back(TsvCells(lines[i]).at(Format));
    }
    return names;
}

// --encoder tous: one card per format that has the fields given, needs no
// other and holds the values, the likeliest format first; every card reads
// back with its format.
TEST(Encoding, EveryFormatWhereTheValuesFitTheCommonestFirst) {
    const ProgramResult result = RunTwdecode(
        {"--encoder", "tous", "--code-site", "123", "--numero-carte", "4567", "--format", "tsv"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> names = FirstCells(result.out);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "H10301");
    // A set drops duplicates, so equal sizes mean that no format is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    const auto listed = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_TRUE(listed("C15001")) << "its OEM code has a default";
    EXPECT_TRUE(listed("IR56")) << "above 48 bits too";
    // Code site 123 is too large for ADT31 and MDI37, S12906 also needs a level and ISCS an OEM
    // code, and S12906b accepts no code site but 217.
    for (const char* absent : {"ADT31", "MDI37", "S12906", "ISCS", "H10302", "S12906b"}) {
        EXPECT_FALSE(listed(absent)) << absent << ": too small, or a field missing or extra";
    }
    const std::vector<std::string> lines = OutputLines(result.out);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = TsvCells(lines[i]);
        ExpectReadsBack(FormatCatalogue::BuiltIn(), cells);
        EXPECT_EQ(cells.at(SystemCode), "123");
        EXPECT_EQ(cells.at(CardNumber), "4567");
    }

    const ProgramResult text =
        RunTwdecode({"--encoder", "Tous", "--code-site", "123", "--numero-carte", "4567"});
    // The first byte is the length, 26. The frame's bits follow in groups of eight, stored from
    // the last byte backwards: 10111101 = 189, 10001000 = 136, 11101011 = 235, then the remaining
    // 10 filled up with zeros = 128.
    EXPECT_TRUE(text.out.starts_with("H10301 : code site 123, numéro de carte 4567\n"
                                     "  Sept octets          26.0.0.128.235.136.189\n"));
    EXPECT_NE(text.out.find("\n\nC1000-35 : code site 123, numéro de carte 4567\n"),
              std::string::npos)
        << "one block per card, a blank line between";
}

// Bits 1 and 30 are parity, leaving 10 bits for the code site and 18 for the card number. The text
// is nine lines long, and a line number expected further down depends on that.
const std::string Parking = "# Les lecteurs du parking\n"
                            "[[format]]\n"
                            "nom = \"PARKING30\"\n"
                            "aliases = [\"P30\"]\n"
                            "description = \"Lecteurs du parking, 30 bits\"\n"
                            "longueur = 30\n"
                            "code_site = \"2-11\"\n"
                            "numero_carte = \"12-29\"\n"
                            "controles = [\"1 paire 2-15\", \"30 impaire 16-29\"]\n";

// A site's format encodes as a built-in one, and comes first among those
// where the values fit.
TEST(Encoding, ASiteFormatEncodesAndComesFirst) {
    const std::string file = TemporaryFile("parking.toml", Parking);
    const ProgramResult one = RunTwdecode(
        {"--formats", file, "--encoder", "p30", "--code-site", "12", "--numero-carte", "345"});
    ASSERT_EQ(one.status, 0) << one.err;
    // Code site 12 is 0000001100 and card 345 is 000000000101011001. Positions 2-15 hold two ones,
    // so the even parity bit is 0; positions 16-29 hold five, so the odd one is 0 too. The 30 bits
    // are padded in front to eight hex digits, 006002B2.
    EXPECT_EQ(one.out, "PARKING30 : code site 12, numéro de carte 345\n"
                       "  Sept octets          30.0.0.200.10.128.1\n"
                       "  Hexadécimal          30:006002B2\n"
                       "  Bits                 0b000000011000000000001010110010\n");
    const ProgramResult all = RunTwdecode({"--formats", file, "--encoder", "tous", "--code-site",
                                           "12", "--numero-carte", "345", "--format", "tsv"});
    const std::vector<std::string> names = FirstCells(all.out);
    ASSERT_GE(names.size(), 2U);
    EXPECT_EQ(names[0], "PARKING30");
    // The site's format goes in front without disturbing the order of the built-in ones behind it.
    EXPECT_EQ(names[1], "H10301");

    // From the user's own file, without --formats.
    const std::string mineFile = TemporaryFile("configuration/tarvelwiegand/formats.toml", Parking);
    // The configuration home is the folder that contains tarvelwiegand, so the path is cut just
    // before that name.
    const std::string home = mineFile.substr(0, mineFile.find("/tarvelwiegand/"));
    const ProgramResult mine =
        RunTwdecode({"--encoder", "PARKING30", "--code-site", "12", "--numero-carte", "345"}, "",
                    {.noColour = false, .standardOutput = {}, .configHome = home});
    EXPECT_EQ(mine.status, 0) << mine.err;
    EXPECT_EQ(mine.out, one.out);
}

// A wrong format file stops every job before anything is decoded, encoded or
// listed: its one message, with the file and the line, and exit 2.
TEST(Encoding, AWrongFormatFileStopsTheRunBeforeAnyRead) {
    const std::string beyond =
        TemporaryFile("au-dela.toml", "[[format]]\nnom = \"X\"\nlongueur = 30\n"
                                      "numero_carte = \"2-31\"\n");
    const std::string clash = TemporaryFile("doublon.toml", Parking + "\n" +
                                                                "[[format]]\nnom = \"h10301\"\n"
                                                                "longueur = 26\n"
                                                                "numero_carte = \"2-25\"\n");
    const std::string syntax = TemporaryFile("syntaxe.toml", "[[format]]\nnom = \"X\n");
    // The message names the line of the faulty key or of the unclosed quote. A file that cannot be
    // read has no line to name.
    const std::pair<std::string, std::string> files[] = {
        {beyond, beyond + ", ligne 4 : numero_carte : la position 31 dépasse la longueur 30"},
        {clash, clash + ", ligne 12 : nom : « h10301 » est déjà le nom du format H10301"},
        {syntax, syntax + ", ligne 2 : syntaxe TOML incorrecte"},
        {"/nonexistent/formats.toml", "/nonexistent/formats.toml : impossible de lire ce fichier"},
    };
    // One job for each kind of work: decode, encode, list. They are valid in themselves
    // (26:2F623AE is H10301 with code site 123 and card 4567), so the empty output expected below
    // can be put down to the format file.
    const std::vector<std::vector<std::string>> jobs = {
        {"26:2F623AE"},
        {"--encoder", "H10301", "--code-site", "1", "--numero-carte", "1"},
        {"--liste-formats"},
    };
    for (const auto& [file, message] : files) {
        for (const std::vector<std::string>& job : jobs) {
            SCOPED_TRACE(message + " " + job.front());
            std::vector<std::string> arguments = {"--formats", file};
            arguments.insert(arguments.end(), job.begin(), job.end());
            const ProgramResult result = RunTwdecode(arguments, "26:2F623AE\n");
            EXPECT_EQ(result.status, 2);
            EXPECT_EQ(result.err, "twdecode : " + message + "\n");
            EXPECT_EQ(result.out, "");
        }
    }
}

} // namespace
} // namespace twdecode::testing
