#include "options/OptionTable.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace twdecode {

namespace {

// A count of bits written in decimal, leading zeros allowed, from 0 to `largest`.
std::optional<std::int32_t> BitCount(std::string_view digits, std::int32_t largest) {
    std::int32_t value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || digits.front() == '-' || error != std::errc{} || stop != end ||
        value > largest) {
        return std::nullopt;
    }
    return value;
}

// --partage A/B, or A alone: the card number then takes the rest of each read.
std::string ApplySplit(Options& options, std::string_view value) {
    const std::size_t slash = value.find('/');
    // Frames reach 64 bits: so may the counts; each read checks its own fit.
    const auto systemBits = BitCount(value.substr(0, slash), decoding::WidestFrameLength);
    std::optional<std::int32_t> cardBits;
    if (slash != std::string_view::npos) {
        cardBits = BitCount(value.substr(slash + 1), decoding::WidestFrameLength);
    }
    if (!systemBits || (slash != std::string_view::npos && !cardBits)) {
        return "--partage " + std::string(value) +
               " : attendu deux nombres de 0 à 64 séparés par /, comme 8/16, ou un seul, comme 8";
    }
    options.split = SplitChoice{*systemBits, cardBits};
    return {};
}

std::string ApplyFormat(Options& options, std::string_view value) {
    constexpr std::array<std::pair<std::string_view, OutputFormat>, 3> formats{{
        {"texte", OutputFormat::Text},
        {"tsv", OutputFormat::Tsv},
        {"json", OutputFormat::Json},
    }};
    const auto found = std::find_if(formats.begin(), formats.end(),
                                    [value](const auto& format) { return format.first == value; });
    if (found == formats.end()) {
        return "--format " + std::string(value) + " : attendu texte, tsv ou json";
    }
    options.format = found->second;
    return {};
}

// Longest frame a keyboard reader's number may stand for: 62 data bits still
// fit the 64-bit frame value.
constexpr std::int32_t LongestDecimalFrame = 64;

std::string ApplyDecimal(Options& options, std::string_view value) {
    if (value == "3+5") {
        options.decimal = DecimalReading{0, true};
        return {};
    }
    const auto length = BitCount(value, LongestDecimalFrame);
    if (!length || *length < 3) {
        return "--decimal " + std::string(value) +
               " : attendu une longueur de trame de 3 à 64 bits, comme 26, ou 3+5";
    }
    options.decimal = DecimalReading{*length, false};
    return {};
}

std::string AddFile(Options& options, std::string_view value) {
    options.inputs.push_back({CommandInput::Kind::File, value, 0});
    return {};
}

std::string Encode(Options& options, std::string_view value) {
    options.encodeTarget = value;
    options.job = Job::Encode;
    return {};
}

// Each option as --help lists it, grouped by what it is for.
constexpr std::string_view Reading = "Lectures :";
constexpr std::string_view Formats = "Formats de carte :";
constexpr std::string_view Encoding = "Encodage :";
constexpr std::string_view Output = "Sortie et aide :";

const std::array Declarations{
    OptionDeclaration{
        Reading, "-f", "--fichier", "", "F",
        "lit les lectures du fichier F, une par ligne (« - » : entrée standard) ; répétable, "
        "lectures et fichiers sont lus dans l'ordre de la ligne de commande ; les erreurs "
        "nomment le fichier et la ligne",
        AddFile},
    OptionDeclaration{
        Reading, "", "--partage", "", "A/B",
        "bits du code système et du numéro de carte, par exemple 8/16 ; avec A seul (8), le "
        "numéro de carte prend le reste de chaque lecture ; par défaut (N - 2)/2 et le reste, "
        "bits de parité exclus",
        ApplySplit},
    OptionDeclaration{Reading, "", "--chercher", "", "",
                      "trouve la lecture dans chaque ligne d'un journal (date, heure, porte "
                      "autour) et garde le reste comme contexte ; une ligne sans lecture est "
                      "comptée, pas signalée",
                      [](Options& options, std::string_view) -> std::string {
                          options.searchLines = true;
                          return {};
                      }},
    OptionDeclaration{Reading, "", "--decimal", "", "N|3+5",
                      "lit le nombre décimal d'un lecteur clavier : les N - 2 bits de données "
                      "d'une trame de N bits (--decimal 26), ou code site × 100000 + numéro de "
                      "carte (--decimal 3+5)",
                      ApplyDecimal},
    OptionDeclaration{Reading, "", "--magnetique", "", "",
                      "lectures de piste magnétique (sept octets)",
                      [](Options& options, std::string_view) -> std::string {
                          options.job = Job::Magnetic;
                          return {};
                      }},
    OptionDeclaration{Formats, "", "--format-carte", "", "NOM",
                      "décode chaque lecture avec ce seul format ; une lecture d'une autre "
                      "longueur est une erreur",
                      [](Options& options, std::string_view value) -> std::string {
                          options.onlyFormat = value;
                          return {};
                      }},
    OptionDeclaration{Formats, "", "--tous-formats", "", "",
                      "avec --format tsv : une ligne par lecture et par format candidat, avec "
                      "son rang",
                      [](Options& options, std::string_view) -> std::string {
                          options.allFormats = true;
                          return {};
                      }},
    OptionDeclaration{Formats, "", "--verifier", "", "",
                      "une lecture sans format probable et dont la parité standard est "
                      "incorrecte est douteuse : elle est signalée et le code de sortie est 1",
                      [](Options& options, std::string_view) -> std::string {
                          options.verify = true;
                          return {};
                      }},
    OptionDeclaration{Formats, "", "--erreurs-seulement", "", "",
                      "n'affiche que les lectures douteuses, pour parcourir un long journal",
                      [](Options& options, std::string_view) -> std::string {
                          options.errorsOnly = true;
                          return {};
                      }},
    OptionDeclaration{Formats, "", "--formats", "", "FICHIER",
                      "ajoute les formats décrits dans le fichier TOML (répétable), en plus de "
                      "$XDG_CONFIG_HOME/tarvelwiegand/formats.toml s'il existe",
                      [](Options& options, std::string_view value) -> std::string {
                          options.formatFiles.push_back(value);
                          return {};
                      }},
    OptionDeclaration{Formats, "", "--liste-formats", "", "",
                      "affiche les formats connus, intégrés puis du site : noms, longueur, "
                      "champs, contrôles, description et origine",
                      [](Options& options, std::string_view) -> std::string {
                          options.job = Job::ListFormats;
                          return {};
                      }},
    OptionDeclaration{Encoding, "", "--encoder", "", "FORMAT|N|tous",
                      "encode une carte au format nommé, en N bits (3 à 48) avec la parité "
                      "standard et le partage par défaut ou --partage, ou dans tous les formats "
                      "où les valeurs tiennent",
                      Encode},
    OptionDeclaration{Encoding, "", "--code-systeme", "--code-site", "X",
                      "code système, ou code site d'un format, à encoder",
                      [](Options& options, std::string_view value) -> std::string {
                          options.facility = value;
                          return {};
                      }},
    OptionDeclaration{Encoding, "", "--numero-carte", "", "Y", "numéro de carte à encoder",
                      [](Options& options, std::string_view value) -> std::string {
                          options.cardNumber = value;
                          return {};
                      }},
    OptionDeclaration{Encoding, "", "--niveau", "", "X",
                      "niveau d'émission à encoder (formats qui en ont un)",
                      [](Options& options, std::string_view value) -> std::string {
                          options.issueLevel = value;
                          return {};
                      }},
    OptionDeclaration{Encoding, "", "--oem", "", "X", "code OEM à encoder (formats qui en ont un)",
                      [](Options& options, std::string_view value) -> std::string {
                          options.oem = value;
                          return {};
                      }},
    OptionDeclaration{Output, "", "--format", "", "F",
                      "texte (par défaut), tsv (une ligne d'en-tête, une ligne par lecture) ou "
                      "json (un objet par ligne)",
                      ApplyFormat},
    OptionDeclaration{Output, "-h", "--help", "", "", "affiche cette aide",
                      [](Options& options, std::string_view) -> std::string {
                          options.help = true;
                          return {};
                      }},
    OptionDeclaration{Output, "", "--version", "", "", "affiche la version",
                      [](Options& options, std::string_view) -> std::string {
                          options.version = true;
                          return {};
                      }},
};

} // namespace

std::span<const OptionDeclaration> OptionDeclarations() {
    return Declarations;
}

const OptionDeclaration* FindOption(std::string_view name) {
    const auto found = std::find_if(
        Declarations.begin(), Declarations.end(), [name](const OptionDeclaration& option) {
            return !name.empty() &&
                   (name == option.shortName || name == option.longName || name == option.alias);
        });
    return found == Declarations.end() ? nullptr : &*found;
}

} // namespace twdecode
