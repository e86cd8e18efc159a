// A site's format file: what it adds, where it is looked for, and the one
// message that names the file, the line and the fault when it is wrong.
#include "siteformats/UserFormatFile.h"

#include "decoding/formats/FormatRowWriter.h"
#include "text/Utf8Text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace twdecode {
namespace {

constexpr const char* Parking30 = R"([[format]]
nom = "PARKING30"                 # required
aliases = ["P30"]
description = "Lecteurs du parking, 30 bits"
longueur = 30
code_site = "2-11"
numero_carte = "12-29"
controles = ["1 paire 2-15", "30 impaire 16-29"]
)";

// A folder of its own for each test, removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "twformatsXXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }

    std::string Write(const std::string& relative, std::string_view text) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

TEST(UserFormatFile, AFilesFormatsJoinTheBuiltInOnes) {
    decoding::FormatCatalogue catalogue = decoding::FormatCatalogue::BuiltIn();
    ASSERT_EQ(AddFormatFile(Parking30, "site.toml", catalogue), std::nullopt);
    ASSERT_EQ(catalogue.Formats().size(), 46U);
    const auto index = catalogue.Find("p30");
    ASSERT_TRUE(index.has_value());
    const decoding::FormatDefinition& format = catalogue.Format(*index);
    EXPECT_EQ(format.name, "PARKING30");
    EXPECT_EQ(format.origin, "site.toml");
    EXPECT_FALSE(format.BuiltIn());
    EXPECT_EQ(format.description, "Lecteurs du parking, 30 bits");
    // It ranks before ATSW30, the built-in 30-bit format.
    const auto thirty = catalogue.FormatsOfLength(30);
    ASSERT_EQ(thirty.size(), 2U);
    EXPECT_EQ(thirty[0], *index);
}

TEST(UserFormatFile, AWrongFileGivesOneMessageWithTheFileAndTheLine) {
    struct Row {
        const char* text;
        const char* message;
    };
    const Row table[] = {
        {"[[format]]\nnom = \"A\nlongueur = 26\n", "site.toml, ligne 2 : syntaxe TOML incorrecte"},
        {"[[format]]\nnom = \"A\"\nnom = \"B\"\n",
         "site.toml, ligne 3 : une clé ou une table est donnée deux fois"},
        {"[[format]]\nnom = \"A\xff\"\n", "site.toml, ligne 2 : texte qui n'est pas de l'UTF-8"},
        // toml11 3.7.1 itself must never see such a literal string.
        {"[[format]]\ndescription = 'A\xd1t'\n",
         "site.toml, ligne 2 : texte qui n'est pas de l'UTF-8"},
        {"[[format]]\nnom = \"A\"\nlongueur = 26\ncouleur = \"bleu\"\nnumero_carte = \"1-26\"\n",
         "site.toml, ligne 4 : clé inconnue « couleur » dans [[format]]"},
        {"version = 2\n", "site.toml, ligne 1 : clé inconnue « version » : un fichier de formats "
                          "ne contient que des tables [[format]]"},
        {"[format]\nnom = \"A\"\n",
         "site.toml, ligne 1 : écrivez [[format]], une table par format"},
        {"[[format]]\nnom = \"A\"\nlongueur = \"26\"\n",
         "site.toml, ligne 3 : longueur : attendu un nombre entier de bits"},
        {"[[format]]\nnom = 26\n", "site.toml, ligne 2 : nom : attendu un texte entre guillemets"},
        {"[[format]]\nnom = \"A\"\ncontroles = \"1 paire 2-13\"\n",
         "site.toml, ligne 3 : controles : attendu une liste de textes, comme [\"…\", \"…\"]"},
        {"[[format]]\nnom = \"A\"\nnon_confirme = 1\n",
         "site.toml, ligne 3 : non_confirme : attendu true ou false"},
        {"\n[[format]]\nlongueur = 26\nnumero_carte = \"1-26\"\n",
         "site.toml, ligne 2 : nom : obligatoire"},
        {"[[format]]\nnom = \"A\"\nlongueur = 26\ncode_site = \"2-9\"\nnumero_carte = \"9-25\"\n",
         "site.toml, ligne 5 : numero_carte : la position 9 est déjà dans code_site"},
        {"[[format]]\nnom = \"A\"\nlongueur = 26\ncode_site = \"2-27\"\n",
         "site.toml, ligne 4 : code_site : la position 27 dépasse la longueur 26"},
        {"[[format]]\nnom = \"A\"\nlongueur = 26\nnumero_carte = \"2-25\"\ncontroles = [\n"
         "  \"1 paire 2-13\",\n  \"20 impaire 14-25\",\n]\n",
         "site.toml, ligne 7 : controles : le bit de contrôle 20 est déjà dans numero_carte"},
        {"[[format]]\nnom = \"h10301\"\nlongueur = 26\nnumero_carte = \"1-26\"\n",
         "site.toml, ligne 2 : nom : « h10301 » est déjà le nom du format H10301"},
        {"[[format]]\nnom = \"A\"\nlongueur = 26\nnumero_carte = \"1-26\"\n\n"
         "[[format]]\nnom = \"B\"\naliases = [\"b2\", \"a\"]\nlongueur = 27\n"
         "numero_carte = \"1-27\"\n",
         "site.toml, ligne 8 : aliases : « a » est déjà le nom du format A, défini dans "
         "site.toml, ligne 1"},
        // Names that --encoder reads otherwise: a length, every format.
        {"[[format]]\nnom = \"2610\"\nlongueur = 26\nnumero_carte = \"1-26\"\n",
         "site.toml, ligne 2 : nom : « 2610 » : un nom n'est pas fait que de chiffres, que "
         "--encoder lit comme une longueur"},
        {"[[format]]\nnom = \"A\"\naliases = [\"Tous\"]\nlongueur = 26\n"
         "numero_carte = \"1-26\"\n",
         "site.toml, ligne 3 : aliases : « Tous » : nom réservé à --encoder tous, qui encode "
         "dans tous les formats"},
        {"[[format]]\nnom = \"Entrée\"\nlongueur = 26\nnumero_carte = \"1-26\"\n",
         "site.toml, ligne 2 : nom : « Entrée » : un nom est fait de lettres sans accent (A à "
         "Z, a à z), de chiffres et de « - _ . + »"},
        // An empty text would silently read as a key not given.
        {"[[format]]\nnom = \"A\"\nlongueur = 26\ncode_site = \"\"\nnumero_carte = \"2-25\"\n",
         "site.toml, ligne 4 : code_site : texte vide ; donnez une valeur ou retirez la clé"},
        {"[[format]]\nnom = \"A\"\nlongueur = 26\nnumero_carte = \"1-26\"\nfrequence = ''\n",
         "site.toml, ligne 5 : frequence : texte vide ; donnez une valeur ou retirez la clé"},
        {"[[format]]\nnom = \"\"\nlongueur = 26\nnumero_carte = \"1-26\"\n",
         "site.toml, ligne 2 : nom : obligatoire"},
        // Lengths out of range, as written.
        {"[[format]]\nnom = \"A\"\nlongueur = 0\nnumero_carte = \"1-26\"\n",
         "site.toml, ligne 3 : longueur : 0 n'est pas de 1 à 64 bits"},
        {"[[format]]\nnom = \"A\"\nlongueur = 99999999999999999999\nnumero_carte = \"1-26\"\n",
         "site.toml, ligne 3 : longueur : 99999999999999999999 n'est pas de 1 à 64 bits"},
        {"[[format]]\nnom = \"A\"\nlongueur = -99_999_999_999_999_999_999 # trop\n",
         "site.toml, ligne 3 : longueur : -99_999_999_999_999_999_999 n'est pas de 1 à 64 bits"},
        {"[[format]]\nnom = \"A\"\nlongueur = 0x41\nnumero_carte = \"1-26\"\n",
         "site.toml, ligne 3 : longueur : 0x41 n'est pas de 1 à 64 bits"},
        {"[[format]]\nnom = \"A\"\nnumero_carte = \"1-26\"\n",
         "site.toml, ligne 1 : longueur : obligatoire, de 1 à 64 bits"},
        // Counts in the singular below 2.
        {"[[format]]\nnom = \"A\"\nlongueur = 26\nnumero_carte = \"2-25\"\nexiges = [\"1 = 10\"]\n",
         "site.toml, ligne 5 : exiges : 1 position mais 2 bits"},
        {"[[format]]\nnom = \"A\"\nlongueur = 26\nnumero_carte = \"2-25\"\nfixes = [\"1,26 = "
         "1\"]\n",
         "site.toml, ligne 5 : fixes : 2 positions mais 1 bit"},
        {"[[format]]\nnom = \"A\"\nlongueur = 26\nnumero_carte = \"1 bcd\"\n",
         "site.toml, ligne 4 : numero_carte : un champ bcd a des chiffres de 4 bits, pas 1 bit"},
        {"[[format]]\nnom = \"A\"\nlongueur = 26\nnumero_carte = \"2-25\"\nexiges = [\"1-3 = "
         "1\"]\n",
         "site.toml, ligne 5 : exiges : 3 positions mais 1 bit"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.text);
        decoding::FormatCatalogue catalogue = decoding::FormatCatalogue::BuiltIn();
        EXPECT_EQ(AddFormatFile(row.text, "site.toml", catalogue), row.message);
    }
}

TEST(UserFormatFile, OnlyWellFormedUtf8ReachesTheTomlParser) {
    struct Row {
        std::string_view text;
        std::optional<std::size_t> firstWrong;
    };
    const Row table[] = {
        {"nom = \"Entrée\" # 😀", std::nullopt},
        {"\xC3", 1},                 // cut short
        {"ab\xC0\x80", 2},           // overlong
        {"\xE0\x9F\xBF", 1},         // overlong
        {"\xED\xA0\x80", 1},         // a surrogate
        {"\xF4\x90\x80\x80", 1},     // above U+10FFFF
        {"\xF0\x9F\x98\x80\x80", 4}, // a continuation byte alone
        {"\xFF", 0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FirstNonUtf8Byte(row.text), row.firstWrong);
    }
}

// Each built-in format, renamed, written as a file and read back, is the
// same format: the file's words carry all a format is.
TEST(UserFormatFile, EveryBuiltInFormatCopiedIntoAFileReadsTheSame) {
    const decoding::FormatCatalogue& builtIn = decoding::FormatCatalogue::BuiltIn();
    for (const decoding::FormatDefinition& format : builtIn.Formats()) {
        SCOPED_TRACE(format.name);
        decoding::FormatRow row = decoding::RowOf(format);
        row.nom = "SITE-" + row.nom;
        row.aliases.clear();
        decoding::FormatCatalogue catalogue = builtIn;
        ASSERT_EQ(AddFormatFile(decoding::FormatFileText(row), "copie.toml", catalogue),
                  std::nullopt);
        decoding::FormatDefinition copy = catalogue.Formats().back();
        EXPECT_EQ(copy.origin, "copie.toml");
        copy.name = format.name;
        copy.aliases = format.aliases;
        copy.origin.clear();
        copy.originLine = 0;
        EXPECT_EQ(copy, format);
    }
}

TEST(UserFormatFile, TheUsersFileComesFirstThenTheFilesGiven) {
    const TemporaryFolder folder;
    folder.Write("config/tarvelwiegand/formats.toml",
                 "[[format]]\nnom = \"MAISON\"\nlongueur = 20\nnumero_carte = \"1-20\"\n");
    const std::string given = folder.Write("given.toml", Parking30);
    const std::string_view files[] = {given};

    const auto loaded = LoadUserFormats(files, {folder.Path() + "/config", std::nullopt});
    ASSERT_TRUE(std::holds_alternative<decoding::FormatCatalogue>(loaded))
        << std::get<std::string>(loaded);
    const auto& catalogue = std::get<decoding::FormatCatalogue>(loaded);
    ASSERT_EQ(catalogue.Formats().size(), 47U);
    EXPECT_EQ(catalogue.Formats()[45].name, "MAISON");
    EXPECT_EQ(catalogue.Formats()[45].origin, folder.Path() + "/config/tarvelwiegand/formats.toml");
    EXPECT_EQ(catalogue.Formats()[46].origin, given);

    // Without XDG_CONFIG_HOME, the file is under HOME's .config.
    const auto fromHome = LoadUserFormats({}, {std::nullopt, folder.Path() + "/nohome"});
    ASSERT_TRUE(std::holds_alternative<decoding::FormatCatalogue>(fromHome));
    EXPECT_EQ(std::get<decoding::FormatCatalogue>(fromHome).Formats().size(), 45U);
    folder.Write("home/.config/tarvelwiegand/formats.toml", Parking30);
    const auto withHome = LoadUserFormats({}, {std::nullopt, folder.Path() + "/home"});
    ASSERT_TRUE(std::holds_alternative<decoding::FormatCatalogue>(withHome));
    EXPECT_EQ(std::get<decoding::FormatCatalogue>(withHome).Formats().size(), 46U);
}

TEST(UserFormatFile, AFileThatCannotBeReadIsNamed) {
    const TemporaryFolder folder;
    const std::string missing = folder.Path() + "/absent.toml";
    const std::string_view files[] = {missing};
    const auto loaded = LoadUserFormats(files, {});
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
    EXPECT_EQ(std::get<std::string>(loaded), missing + " : impossible de lire ce fichier");

    const std::string path = folder.Path();
    const std::string_view folders[] = {path};
    const auto fromFolder = LoadUserFormats(folders, {});
    EXPECT_EQ(std::get<std::string>(fromFolder),
              folder.Path() + " : est un dossier, pas un fichier de formats");

    // The same format in the user's file and in a file given clashes.
    folder.Write("config/tarvelwiegand/formats.toml", Parking30);
    const std::string again = folder.Write("again.toml", Parking30);
    const std::string_view twice[] = {again};
    const auto clash = LoadUserFormats(twice, {folder.Path() + "/config", std::nullopt});
    EXPECT_EQ(std::get<std::string>(clash),
              again +
                  ", ligne 2 : nom : « PARKING30 » est déjà le nom du format PARKING30, "
                  "défini dans " +
                  folder.Path() + "/config/tarvelwiegand/formats.toml, ligne 1");
}

} // namespace
} // namespace twdecode
