// Which format a read most likely is: the catalogue's ranking of every format
// of a frame's length, and the catalogue's names.
#include "decoding/formats/FormatCatalogue.h"
#include "decoding/formats/FormatEncoder.h"
#include "decoding/formats/FormatRowParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace decoding {
namespace {

std::vector<std::string> RankedNames(const FormatCatalogue& catalogue, const FrameReadings& read) {
    std::vector<std::string> names;
    for (const FormatReading& reading : read.ranked) {
        names.push_back(catalogue.Format(reading.format).name);
    }
    return names;
}

Frame Encoded(const FormatCatalogue& catalogue, std::string_view name, FieldValues values) {
    return EncodeCard(catalogue.Format(*catalogue.Find(name)), values).frame;
}

FormatDefinition UserFormat(FormatRow row) {
    auto parsed = ParseFormatRow(row);
    EXPECT_TRUE(std::holds_alternative<FormatDefinition>(parsed));
    FormatDefinition format = std::get<FormatDefinition>(std::move(parsed));
    format.origin = "site.toml";
    return format;
}

// Two site formats of 26 bits: one with H10301's parity, one with none.
FormatCatalogue WithSiteFormats() {
    FormatCatalogue catalogue = FormatCatalogue::BuiltIn();
    EXPECT_FALSE(catalogue.Add(UserFormat({.nom = "PARKING26",
                                           .longueur = 26,
                                           .code_site = "2-5",
                                           .numero_carte = "6-25",
                                           .controles = {"1 paire 2-13", "26 impaire 14-25"}})));
    EXPECT_FALSE(
        catalogue.Add(UserFormat({.nom = "BRUT26", .longueur = 26, .numero_carte = "1-26"})));
    // Of two site formats that pass, the stricter leads.
    EXPECT_FALSE(catalogue.Add(UserFormat({.nom = "UNE10",
                                           .longueur = 10,
                                           .numero_carte = "2-10",
                                           .controles = {"1 impaire 2-10"}})));
    EXPECT_FALSE(catalogue.Add(UserFormat({.nom = "DEUX10",
                                           .longueur = 10,
                                           .numero_carte = "2-9",
                                           .controles = {"1 paire 2-5", "10 impaire 6-9"}})));
    return catalogue;
}

TEST(FormatRanking, ReadsRankTheirFormatsByVerdictThenSiteCommonnessAndStrictness) {
    const FormatCatalogue& table = FormatCatalogue::BuiltIn();
    const FormatCatalogue site = WithSiteFormats();
    constexpr auto none = std::nullopt;
    struct Row {
        const char* what;
        const FormatCatalogue& catalogue;
        Frame frame;
        std::vector<std::string> order;
        std::size_t passing;
        std::size_t unchecked;
    };
    const Row table_[] = {
        {"the worked example is H10301 before ind26",
         table,
         {26, 0x2F623AE},
         {"H10301", "ind26"},
         2,
         0},
        {"a wrong parity bit fails both", table, {26, 0x2F623AF}, {"H10301", "ind26"}, 0, 0},
        // Positions 1 to 36 clear, 37 set: H10304's parity is right, and the
        // same checks make H10302 and MDI37 pass; P10004 checks nothing (real
        // cards set its last five bits); H10320 and HGen37 fail.
        {"an H10304 frame",
         table,
         Encoded(table, "H10304", {0, 0, none, none}),
         {"H10304", "H10302", "MDI37", "P10004", "H10320", "HGen37"},
         3,
         1},
        {"an HGen37 frame",
         table,
         Encoded(table, "HGen37", {none, 0, none, none}),
         {"HGen37", "P10004", "H10304", "H10302", "H10320", "MDI37"},
         1,
         1},
        // H10306's parity sets bit 1, where Optus34 and SMP34 write nothing.
        {"a 34-bit frame passes three formats of the same checks",
         table,
         Encoded(table, "H10306", {100, 200, none, none}),
         {"H10306", "N10002", "BQT34", "Optus34", "SMP34"},
         3,
         0},
        // Unused positions weigh as required zeros: HCP32 and Kantech leave
        // eight, WIE32 four, HPP32 one.
        {"a 32-bit read only unchecked formats take",
         table,
         {32, 0},
         {"HCP32", "Kantech", "WIE32", "HPP32", "Kastle"},
         0,
         4},
        {"a site's format leads its group",
         site,
         {26, 0x2F623AE},
         {"PARKING26", "H10301", "ind26", "BRUT26"},
         3,
         1},
        {"a site's format with no checks follows those that pass",
         site,
         {26, 0x2F623AF},
         {"BRUT26", "PARKING26", "H10301", "ind26"},
         0,
         1},
        // Every frame DEUX10 takes, UNE10 takes too, and more.
        {"the stricter of two site formats first", site, {10, 1}, {"DEUX10", "UNE10"}, 2, 0},
        {"the stricter first when both fail", site, {10, 0}, {"DEUX10", "UNE10"}, 0, 0},
        {"no format of that length", table, {25, 0}, {}, 0, 0},
    };
    FrameReadings readings;
    for (const Row& row : table_) {
        SCOPED_TRACE(row.what);
        row.catalogue.Read(row.frame, readings);
        EXPECT_EQ(RankedNames(row.catalogue, readings), row.order);
        EXPECT_EQ(readings.passing, row.passing);
        EXPECT_EQ(readings.unchecked, row.unchecked);
    }
}

TEST(FormatRanking, TheProbableFormatPassesAndAPossibleOneHasNothingToCheck) {
    const FormatCatalogue& table = FormatCatalogue::BuiltIn();
    FrameReadings readings;
    table.Read({26, 0x2F623AE}, readings);
    ASSERT_NE(readings.Probable(), nullptr);
    EXPECT_EQ(readings.Possible(), nullptr);
    EXPECT_EQ(table.Format(readings.Probable()->format).name, "H10301");
    EXPECT_EQ(readings.Probable()->Field(FieldKind::SiteCode), 123U);
    EXPECT_EQ(readings.Probable()->Field(FieldKind::CardNumber), 4567U);
    EXPECT_FALSE(readings.Probable()->Field(FieldKind::IssueLevel).has_value());

    table.Read({32, 0}, readings);
    EXPECT_EQ(readings.Probable(), nullptr);
    ASSERT_NE(readings.Possible(), nullptr);
    EXPECT_EQ(table.Format(readings.Possible()->format).name, "HCP32");

    table.Read({26, 0x2F623AF}, readings);
    EXPECT_EQ(readings.Probable(), nullptr);
    EXPECT_EQ(readings.Possible(), nullptr);
    EXPECT_EQ(readings.ranked.front().wrongCheckBits, PositionMask(26, 26));

    // Both parity bits wrong: named first transmitted first.
    table.Read({26, 0x2F623AE ^ PositionMask(26, 1) ^ PositionMask(26, 26)}, readings);
    std::vector<std::int32_t> wrong;
    ForEachPosition(readings.ranked.front().wrongCheckBits, 26,
                    [&](std::int32_t position) { wrong.push_back(position); });
    EXPECT_EQ(wrong, (std::vector<std::int32_t>{1, 26}));
}

TEST(FormatRanking, AOneWhereAFormatWritesNothingRulesItOut) {
    const FormatCatalogue& table = FormatCatalogue::BuiltIn();
    struct Row {
        const char* format;
        Frame frame;
        std::vector<std::int32_t> unusedSet; // first transmitted first
        Verdict verdict;
    };
    const Row rows[] = {
        {"HCP32", {32, 0x12345678}, {26, 27, 28, 29}, Verdict::ChecksFail},
        {"HCP32", {32, 0x8EB80}, {}, Verdict::NoChecks},
        {"HCP32", {32, 1}, {32}, Verdict::ChecksFail},
        {"Kantech", {32, 0x80F623AE}, {1}, Verdict::ChecksFail},
        {"Kantech", {32, 0xF623AF}, {32}, Verdict::ChecksFail},
        {"Kantech", {32, 0xF623AE}, {}, Verdict::NoChecks},
        // 2804W's 2 and 4 are covered by its parity but hold no field.
        {"2804W", {28, PositionMask(28, 2) | PositionMask(28, 4)}, {2, 4}, Verdict::ChecksFail},
        // H10301 uses every position: nothing is unused.
        {"H10301", {26, 0x2F623AE}, {}, Verdict::ChecksPass},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.format) + " " + std::to_string(row.frame.bits));
        const FormatReading reading = table.ReadWith(row.frame, *table.Find(row.format));
        std::vector<std::int32_t> unusedSet;
        ForEachPosition(reading.unusedBitsSet, row.frame.length,
                        [&](std::int32_t position) { unusedSet.push_back(position); });
        EXPECT_EQ(unusedSet, row.unusedSet);
        EXPECT_EQ(reading.verdict, row.verdict);
    }
}

// Frames of real cards (first transmitted first, as N:hex), each the likeliest
// reading of its own format: the formats without checks are told apart by the
// positions they leave at 0.
TEST(FormatRanking, CardsOfFormatsWithoutChecksComeOutAsTheirFormat) {
    const FormatCatalogue& table = FormatCatalogue::BuiltIn();
    struct Row {
        const char* format;
        std::uint64_t bits;
        std::int32_t length;
    };
    const Row rows[] = {
        {"Kantech", 0x1FFFFFE, 32},   {"Kantech", 0xF623AE, 32},   {"Kantech", 0xB0AF0C, 32},
        {"Kantech", 0x815794, 32},    {"Kantech", 0xF328AC, 32},   {"HCP32", 0x1FFF80, 32},
        {"HCP32", 0x8EB80, 32},       {"HCP32", 0x191A80, 32},     {"SMP34", 0x3FFFFFFE, 34},
        {"SMP34", 0x7B223AE, 34},     {"SMP34", 0x1DE69DF8, 34},   {"SMP34", 0x3AEACBD4, 34},
        {"Optus34", 0x1FFFE07FE, 34}, {"Optus34", 0x23AE00F6, 34},
    };
    FrameReadings readings;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.format) + " " + std::to_string(row.bits));
        table.Read({row.length, row.bits}, readings);
        ASSERT_FALSE(readings.ranked.empty());
        EXPECT_EQ(readings.Probable(), nullptr);
        EXPECT_EQ(table.Format(readings.ranked.front().format).name, row.format);
    }
}

// Formats whose checks are the same bits over the same positions pass and
// fail together: the frame cannot tell the probable one from them.
TEST(FormatRanking, TheProbableFormatNamesTheFormatsItCannotBeToldFrom) {
    const FormatCatalogue& table = FormatCatalogue::BuiltIn();
    const FormatCatalogue site = WithSiteFormats();
    struct Row {
        const char* what;
        const FormatCatalogue& catalogue;
        Frame frame;
        std::vector<std::string> twins;
    };
    constexpr auto none = std::nullopt;
    const Row rows[] = {
        {"H10301 and ind26", table, {26, 0x2F623AE}, {"ind26"}},
        {"H10306, N10002 and BQT34",
         table,
         Encoded(table, "H10306", {100, 200, none, none}),
         {"N10002", "BQT34"}},
        {"H10304 and H10302", table, Encoded(table, "H10304", {5, 6, none, none}), {"H10302"}},
        {"a site's format with H10301's parity", site, {26, 0x2F623AE}, {"H10301", "ind26"}},
        {"two site formats of other checks that both pass", site, {10, 1}, {}},
        {"no probable format", table, {26, 0x2F623AF}, {}},
    };
    FrameReadings readings;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.catalogue.Read(row.frame, readings);
        std::vector<std::string> twins;
        readings.ForEachTwinOfProbable([&](const FormatReading& twin) {
            twins.push_back(row.catalogue.Format(twin.format).name);
        });
        EXPECT_EQ(twins, row.twins);
        EXPECT_EQ(readings.TwinsOfProbable(), row.twins.size());
    }
}

TEST(FormatRanking, ReadingAgainKeepsTheStorage) {
    const FormatCatalogue& table = FormatCatalogue::BuiltIn();
    FrameReadings readings;
    table.Read({37, 1}, readings);
    const FormatReading* storage = readings.ranked.Storage();
    table.Read({26, 0x2F623AE}, readings);
    table.Read({37, 0x12345}, readings);
    EXPECT_EQ(readings.ranked.Storage(), storage);
}

TEST(FormatRanking, AllFormatsStandSiteFirstThenByCommonnessAndStrictness) {
    const FormatCatalogue site = WithSiteFormats();
    std::vector<std::string> names;
    for (const std::size_t index : site.StandingOrder()) {
        names.push_back(site.Format(index).name);
    }
    ASSERT_EQ(names.size(), 49U);
    // PARKING26 and DEUX10 are as strict (two check bits): file order.
    // S12906b's fixed code site, parity and unused bits make it the
    // strictest built-in format, then P10001's check byte and header.
    const std::vector<std::string> first = {"PARKING26", "DEUX10",   "UNE10",    "BRUT26",
                                            "H10301",    "C1000-35", "C1000-48", "H10306",
                                            "H10304",    "H10302",   "S12906b",  "P10001"};
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 12), first);
}

TEST(FormatCatalogue, FindsNamesAndAliasesWithoutRegardToCase) {
    const FormatCatalogue& table = FormatCatalogue::BuiltIn();
    EXPECT_EQ(table.Formats().size(), 45U);
    struct Row {
        const char* asked;
        const char* found;
    };
    const Row rows[] = {{"h10301", "H10301"},   {"C1K35S", "C1000-35"},   {"c1000-48", "C1000-48"},
                        {"c1k48s", "C1000-48"}, {"defcon32", "Defcon32"}, {"2804w", "2804W"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.asked);
        const auto index = table.Find(row.asked);
        ASSERT_TRUE(index.has_value());
        EXPECT_EQ(table.Format(*index).name, row.found);
    }
    EXPECT_FALSE(table.Find("H1030").has_value());
    EXPECT_FALSE(table.Find("").has_value());
    // No two built-in names or aliases answer to the same text.
    for (std::size_t i = 0; i < table.Formats().size(); ++i) {
        EXPECT_EQ(table.Find(table.Format(i).name), i) << table.Format(i).name;
        for (const std::string& alias : table.Format(i).aliases) {
            EXPECT_EQ(table.Find(alias), i) << alias;
        }
    }
}

TEST(FormatCatalogue, ASiteFormatMayNotTakeANameOrAliasInUse) {
    struct Row {
        FormatRow row;
        const char* key;
        std::size_t item;
        const char* message;
    };
    const Row rows[] = {
        {{.nom = "h10301", .longueur = 26, .numero_carte = "1-26"},
         "nom",
         RowFault::WholeKey,
         "nom : « h10301 » est déjà le nom du format H10301"},
        {{.nom = "C1K35S", .longueur = 26, .numero_carte = "1-26"},
         "nom",
         RowFault::WholeKey,
         "nom : « C1K35S » est déjà le nom du format C1000-35"},
        {{.nom = "SITE", .aliases = {"autre", "ind27"}, .longueur = 26, .numero_carte = "1-26"},
         "aliases",
         1,
         "aliases : « ind27 » est déjà le nom du format ind27"},
        {{.nom = "PARKING26", .longueur = 26, .numero_carte = "1-26"},
         "nom",
         RowFault::WholeKey,
         "nom : « PARKING26 » est déjà le nom du format PARKING26, défini dans site.toml"},
    };
    FormatCatalogue catalogue = WithSiteFormats();
    const std::size_t before = catalogue.Formats().size();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const auto fault = catalogue.Add(UserFormat(row.row));
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->key, row.key);
        EXPECT_EQ(fault->item, row.item);
        EXPECT_EQ(fault->message, row.message);
    }
    EXPECT_EQ(catalogue.Formats().size(), before);
    EXPECT_EQ(FormatCatalogue::BuiltIn().Formats().size(), 45U);
}

TEST(FormatCatalogue, ReadWithOneFormatRefusesAFrameOfAnotherLength) {
    const FormatCatalogue& table = FormatCatalogue::BuiltIn();
    const FormatReading reading = table.ReadWith({27, 0}, *table.Find("H10301"));
    EXPECT_EQ(reading.verdict, Verdict::ChecksFail);
    EXPECT_FALSE(reading.Field(FieldKind::CardNumber).has_value());
    FrameReadings readings;
    table.Read({65, 0}, readings);
    EXPECT_TRUE(readings.ranked.empty());
    table.Read({0, 0}, readings);
    EXPECT_TRUE(readings.ranked.empty());
}

} // namespace
} // namespace decoding
