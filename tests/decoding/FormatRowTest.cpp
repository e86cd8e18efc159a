// A card format in the words of a format file: what the parser refuses and
// why, and that a format written back reads the same.
#include "decoding/formats/BuiltInFormats.h"
#include "decoding/formats/FormatRowParser.h"
#include "decoding/formats/FormatRowWriter.h"

#include <functional>
#include <gtest/gtest.h>

namespace decoding {
namespace {

FormatRow Parking30() {
    return {.nom = "PARKING30",
            .description = "Lecteurs du parking, 30 bits",
            .longueur = 30,
            .code_site = "2-11",
            .numero_carte = "12-29",
            .controles = {"1 paire 2-15", "30 impaire 16-29"}};
}

TEST(FormatRow, TheFilesExampleReads) {
    const auto parsed = ParseFormatRow(Parking30());
    ASSERT_TRUE(std::holds_alternative<FormatDefinition>(parsed));
    const FormatDefinition& format = std::get<FormatDefinition>(parsed);
    EXPECT_EQ(format.length, 30);
    EXPECT_EQ(format.Field(FieldKind::SiteCode).Width(), 10);
    EXPECT_EQ(format.Field(FieldKind::CardNumber).Width(), 18);
    EXPECT_FALSE(format.Field(FieldKind::IssueLevel).Present());
    ASSERT_EQ(format.checks.size(), 2U);
    EXPECT_EQ(format.checks[1].kind, CheckKind::OddParity);
    EXPECT_EQ(format.checks[1].target.first, 30);
    EXPECT_TRUE(format.BuiltIn());
}

TEST(FormatRow, FaultsNameTheKeyTheItemAndWhatIsWrong) {
    struct Row {
        std::function<void(FormatRow&)> change;
        const char* key;
        std::size_t item;
        const char* message;
    };
    constexpr std::size_t whole = RowFault::WholeKey;
    const Row table[] = {
        {[](FormatRow& r) { r.nom = ""; }, "nom", whole, "nom : obligatoire"},
        {[](FormatRow& r) { r.nom = "PARKING 30"; }, "nom", whole,
         "nom : « PARKING 30 » : un nom est fait de lettres sans accent (A à Z, a à z), de "
         "chiffres et de « - _ . + »"},
        {[](FormatRow& r) { r.nom = "030"; }, "nom", whole,
         "nom : « 030 » : un nom n'est pas fait que de chiffres, que --encoder lit comme une "
         "longueur"},
        {[](FormatRow& r) {
             r.aliases = {"P30", "TOUS"};
         },
         "aliases", 1,
         "aliases : « TOUS » : nom réservé à --encoder tous, qui encode dans tous les formats"},
        {[](FormatRow& r) { r.nom = "Pin"; }, "nom", whole,
         "nom : « Pin » : nom réservé à --encoder pin, qui encode la trame d'un clavier"},
        {[](FormatRow& r) { r.aliases = {"TOUCHE"}; }, "aliases", 0,
         "aliases : « TOUCHE » : nom réservé à --encoder touche, qui encode la trame d'un "
         "clavier"},
        {[](FormatRow& r) {
             r.aliases = {"P30", "p30"};
         },
         "aliases", 1, "aliases : « p30 » est déjà un nom de ce format"},
        {[](FormatRow& r) { r.description = "deux\nlignes"; }, "description", whole,
         "description : une seule ligne, sans caractère de contrôle"},
        {[](FormatRow& r) { r.longueur = 0; }, "longueur", whole,
         "longueur : obligatoire, de 1 à 64 bits"},
        {[](FormatRow& r) { r.longueur = 65; }, "longueur", whole,
         "longueur : 65 n'est pas de 1 à 64 bits"},
        {[](FormatRow& r) { r.code_site = "2-31"; }, "code_site", whole,
         "code_site : la position 31 dépasse la longueur 30"},
        {[](FormatRow& r) { r.code_site = "0-5"; }, "code_site", whole,
         "code_site : la position 0 n'existe pas (la première est 1)"},
        {[](FormatRow& r) { r.code_site = "11-2"; }, "code_site", whole,
         "code_site : l'intervalle « 11-2 » est à l'envers"},
        {[](FormatRow& r) { r.code_site = "2-x"; }, "code_site", whole,
         "code_site : « 2-x » : attendu des positions comme « 2-9 » ou « 10,5,7 »"},
        {[](FormatRow& r) { r.code_site = "2,3,2"; }, "code_site", whole,
         "code_site : la position 2 est donnée deux fois"},
        {[](FormatRow& r) { r.numero_carte = "11-29"; }, "numero_carte", whole,
         "numero_carte : la position 11 est déjà dans code_site"},
        {[](FormatRow& r) { r.numero_carte = "12-29 bcd"; }, "numero_carte", whole,
         "numero_carte : un champ bcd a des chiffres de 4 bits, pas 18 bits"},
        {[](FormatRow& r) { r.code_site = "2-11 = 1024"; }, "code_site", whole,
         "code_site : 1024 dépasse 1023, le plus grand que le champ contient"},
        {[](FormatRow& r) { r.code_site = "2-11 vaut 3"; }, "code_site", whole,
         "code_site : « 2-11 vaut 3 » : attendu des positions, puis « bcd », « = VALEUR » ou "
         "« défaut VALEUR »"},
        {[](FormatRow& r) { r.code_site = r.numero_carte = ""; }, "numero_carte", whole,
         "numero_carte : un format a au moins un champ (numero_carte, code_site, niveau ou oem)"},
        {[](FormatRow& r) { r.controles[1] = "12 impaire 16-29"; }, "controles", 1,
         "controles : le bit de contrôle 12 est déjà dans numero_carte"},
        {[](FormatRow& r) { r.controles.push_back("1 paire 2-5"); }, "controles", 2,
         "controles : le bit de contrôle 1 est déjà pris par le contrôle 1"},
        {[](FormatRow& r) { r.controles[0] = "1 paire 1-15"; }, "controles", 0,
         "controles : « 1 paire 1-15 » couvre son propre bit 1"},
        {[](FormatRow& r) { r.controles[0] = "1 paire 2-30"; }, "controles", 0,
         "controles : « 1 paire 2-30 » couvre le bit 30, calculé après lui par le contrôle 2"},
        {[](FormatRow& r) { r.controles[0] = "1 pair 2-15"; }, "controles", 0,
         "controles : « 1 pair 2-15 » : attendu « BIT paire|impaire POSITIONS » ou "
         "« A-B xor octets C-D »"},
        {[](FormatRow& r) { r.controles[0] = "1 paire 2-15 sauf modulo 3"; }, "controles", 0,
         "controles : « 1 paire 2-15 sauf modulo 3 » : attendu « sauf modulo M = R »"},
        {[](FormatRow& r) { r.controles[0] = "1 paire 2-15 sauf modulo 3 = 3"; }, "controles", 0,
         "controles : dans « sauf modulo M = R », M va de 2 à 64 et R de 0 à M - 1"},
        {[](FormatRow& r) { r.controles[0] = "1 paire 2-15 ou 16"; }, "controles", 0,
         "controles : « 1 paire 2-15 ou 16 » : attendu « et » ou la fin après « 2-15 »"},
        {[](FormatRow& r) { r.controles[0] = "1 paire 2-31"; }, "controles", 0,
         "controles : la position 31 dépasse la longueur 30"},
        {[](FormatRow& r) { r.controles = {"1-7 xor octets 12-19"}; }, "controles", 0,
         "controles : un octet de contrôle occupe 8 positions de suite, comme « 33-40 »"},
        {[](FormatRow& r) { r.controles = {"1-8 xor octets 12-23"}; }, "controles", 0,
         "controles : les octets couverts sont des positions de suite, par 8, comme « 1-32 »"},
        {[](FormatRow& r) { r.exiges = {"1,30 = 1"}; }, "exiges", 0,
         "exiges : 2 positions mais 1 bit"},
        {[](FormatRow& r) { r.exiges = {"12 = 1"}; }, "exiges", 0,
         "exiges : la position 12 est déjà dans numero_carte"},
        {[](FormatRow& r) { r.fixes = {"1 = 2"}; }, "fixes", 0,
         "fixes : « 1 = 2 » : attendu « POSITIONS = BITS » comme « 1-4 = 1111 »"},
        {[](FormatRow& r) { r.exiges = {"1 = 1"}; }, "controles", 0,
         "controles : le bit de contrôle 1 est déjà dans exiges"},
        {[](FormatRow& r) { r.frequence = "souvent"; }, "frequence", whole,
         "frequence : « souvent » : attendu « très courant », « courant » ou « rare »"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.message);
        FormatRow changed = Parking30();
        row.change(changed);
        const auto parsed = ParseFormatRow(changed);
        ASSERT_TRUE(std::holds_alternative<RowFault>(parsed));
        const RowFault& fault = std::get<RowFault>(parsed);
        EXPECT_EQ(fault.message, row.message);
        EXPECT_EQ(fault.key, row.key);
        EXPECT_EQ(fault.item, row.item);
    }
}

// The built-in rows are written as the writer writes them, so each can be
// copied into a file as it is, and each reads back the same.
TEST(FormatRow, BuiltInRowsAreWrittenBackWordForWord) {
    for (const FormatRow& row : BuiltInFormatRows()) {
        SCOPED_TRACE(row.nom);
        const auto parsed = ParseFormatRow(row);
        ASSERT_TRUE(std::holds_alternative<FormatDefinition>(parsed))
            << std::get<RowFault>(parsed).message;
        const FormatDefinition& format = std::get<FormatDefinition>(parsed);
        EXPECT_EQ(RowOf(format), row);
        const auto again = ParseFormatRow(RowOf(format));
        ASSERT_TRUE(std::holds_alternative<FormatDefinition>(again));
        EXPECT_EQ(std::get<FormatDefinition>(again), format);
    }
}

TEST(FormatRow, ListsAreWrittenInOneSpelling) {
    FormatRow row = Parking30();
    row.code_site = "10, 5, 7,2-4";
    row.numero_carte = "12-29 défaut 7";
    row.controles = {"1 impaire 8-9 et 11-15 sauf modulo 2 = 1", "30 paire 16-29"};
    row.fixes = {"6 = 1"};
    const auto parsed = ParseFormatRow(row);
    ASSERT_TRUE(std::holds_alternative<FormatDefinition>(parsed))
        << std::get<RowFault>(parsed).message;
    const FormatRow written = RowOf(std::get<FormatDefinition>(parsed));
    EXPECT_EQ(written.code_site, "10,5,7,2-4");
    EXPECT_EQ(written.numero_carte, "12-29 défaut 7");
    EXPECT_EQ(written.controles[0], "1 impaire 8-9 et 11-15 sauf modulo 2 = 1");
    EXPECT_EQ(written.fixes, std::vector<std::string>{"6 = 1"});
}

// Keys are written without accents, so the words of values may be too; the
// list writes them with their accents.
TEST(FormatRow, ValueWordsReadWithOrWithoutTheirAccents) {
    struct Row {
        std::function<void(FormatRow&)> change;
        std::function<std::string(const FormatRow&)> written;
        const char* expected;
    };
    const Row table[] = {
        {[](FormatRow& r) { r.numero_carte = "12-29 defaut 7"; },
         [](const FormatRow& r) { return r.numero_carte; }, "12-29 défaut 7"},
        {[](FormatRow& r) { r.frequence = "tres courant"; },
         [](const FormatRow& r) { return r.frequence; }, "très courant"},
    };
    for (const Row& row : table) {
        FormatRow changed = Parking30();
        row.change(changed);
        const auto parsed = ParseFormatRow(changed);
        ASSERT_TRUE(std::holds_alternative<FormatDefinition>(parsed))
            << std::get<RowFault>(parsed).message;
        EXPECT_EQ(row.written(RowOf(std::get<FormatDefinition>(parsed))), row.expected);
    }
}

TEST(FormatRow, AFormatIsWrittenAsATableOfAFormatFile) {
    FormatRow row = BuiltInFormatRows().front();
    row.aliases = {"HID26"};
    row.description = "guillemets \" et \\ barre";
    row.non_confirme = true;
    EXPECT_EQ(FormatFileText(row), "[[format]]\n"
                                   "nom = \"H10301\"\n"
                                   "aliases = [\"HID26\"]\n"
                                   "description = \"guillemets \\\" et \\\\ barre\"\n"
                                   "longueur = 26\n"
                                   "code_site = \"2-9\"\n"
                                   "numero_carte = \"10-25\"\n"
                                   "controles = [\"1 paire 2-13\", \"26 impaire 14-25\"]\n"
                                   "frequence = \"très courant\"\n"
                                   "source = \"format ouvert publié par HID\"\n"
                                   "non_confirme = true\n");
}

} // namespace
} // namespace decoding
