#include "options/OptionTable.h"

#include "decoding/frames/Wording.h"
#include "options/ShortenedArgument.h"
#include "platform/HelpNote.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace twdecode {

namespace {

// A count of bits written in decimal, leading zeros allowed, from 0 to `largest`.
std::optional<std::int32_t> ParsedBitCount(std::string_view digits, std::int32_t largest) {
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
std::string ApplySplit(Options& options, std::string_view name, std::string_view value) {
    const std::size_t slash = value.find('/');
    // Frames reach 64 bits: so may the counts; each read checks its own fit.
    const auto systemBits = ParsedBitCount(value.substr(0, slash), decoding::WidestFrameLength);
    std::optional<std::int32_t> cardBits;
    if (slash != std::string_view::npos) {
        cardBits = ParsedBitCount(value.substr(slash + 1), decoding::WidestFrameLength);
    }
    if (!systemBits || (slash != std::string_view::npos && !cardBits)) {
        return std::string(name) + " " + ShortenedArgument(value) +
               " : attendu deux nombres de 0 à 64 séparés par /, comme 8/16, ou un seul, comme 8";
    }
    options.split = SplitChoice{*systemBits, cardBits};
    return {};
}

std::string ApplyFormat(Options& options, std::string_view name, std::string_view value) {
    constexpr std::array<std::pair<std::string_view, OutputFormat>, 4> formats{{
        {"texte", OutputFormat::Text},
        {"tsv", OutputFormat::Tsv},
        {"json", OutputFormat::Json},
        {"toml", OutputFormat::Toml},
    }};
    const auto found = std::find_if(formats.begin(), formats.end(),
                                    [value](const auto& format) { return format.first == value; });
    if (found == formats.end()) {
        return std::string(name) + " " + ShortenedArgument(value) + " : attendu texte, tsv ou json";
    }
    options.format = found->second;
    return {};
}

// Longest frame a keyboard reader's number may stand for: 62 data bits still
// fit the 64-bit frame value.
constexpr std::int32_t LongestDecimalFrame = 64;

std::string ApplyDecimal(Options& options, std::string_view name, std::string_view value) {
    if (value == "3+5") {
        options.decimal = DecimalReading{0, true};
        return {};
    }
    const auto length = ParsedBitCount(value, LongestDecimalFrame);
    if (!length || *length < 3) {
        return std::string(name) + " " + ShortenedArgument(value) +
               " : attendu une longueur de trame de 3 à 64 bits, comme 26, ou 3+5";
    }
    options.decimal = DecimalReading{*length, false};
    return {};
}

// --imprime: the number as the card or the badge list prints it.
std::string ApplyPrinted(Options& options, std::string_view name, std::string_view value) {
    auto printed = decoding::ParsePrintedNumber(value);
    decoding::PrintedContext context;
    context.others = decoding::OtherReadingsOf(value);
    if (!printed && !context.others.Any()) {
        return std::string(name) + " " + ShortenedArgument(value) +
               " : attendu le numéro de carte (4567), le code site et le numéro séparés par une "
               "espace, /, une virgule, : ou - (123/4567), le long nombre décimal de la carte, "
               "son UID (04:A2:3B:C1) ou son identifiant EM4100 (1A2B3C4D5E)";
    }
    if (!printed) {
        context.decimalNumber = false;
        const std::uint64_t value =
            context.others.hexValue ? *context.others.hexValue : context.others.chip->value;
        printed = decoding::PrintedNumber{std::nullopt, value};
    }
    options.printed = printed;
    options.printedContext = context;
    options.printedText = decoding::Trimmed(value);
    return {};
}

// An option that turns a setting on.
template <bool Options::*setting>
std::string TurnOn(Options& options, std::string_view, std::string_view) {
    options.*setting = true;
    return {};
}

// An option whose value is kept as typed, for the run to read.
template <std::optional<std::string_view> Options::*field>
std::string Keep(Options& options, std::string_view, std::string_view value) {
    options.*field = value;
    return {};
}

// --pause-clavier: seconds, with up to three decimals after a full stop or
// a comma, from 0 to a day.
std::string ApplyKeypadPause(Options& options, std::string_view name, std::string_view value) {
    const std::size_t point = value.find_first_of(".,");
    const std::string_view whole = value.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : value.substr(point + 1);
    std::int64_t seconds = 0;
    const char* const end = whole.data() + whole.size();
    const auto [stop, error] = std::from_chars(whole.data(), end, seconds);
    const bool decimalsRead = (point == std::string_view::npos || !decimals.empty()) &&
                              decimals.size() <= 3 &&
                              decimals.find_first_not_of("0123456789") == std::string_view::npos;
    if (whole.empty() || whole.front() == '-' || error != std::errc{} || stop != end ||
        !decimalsRead || seconds > 24 * 3600) {
        return std::string(name) + " " + ShortenedArgument(value) +
               " : attendu un nombre de secondes, comme 5 ou 2,5";
    }
    std::int64_t milliseconds = seconds * 1000;
    std::int64_t scale = 100;
    for (const char digit : decimals) {
        milliseconds += (digit - '0') * scale;
        scale /= 10;
    }
    options.keypadPauseMilliseconds = milliseconds;
    return {};
}

// A whole number from 0 to `largest`, or nothing.
std::optional<std::int64_t> ParsedCount(std::string_view digits, std::int64_t largest) {
    std::int64_t value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || digits.front() == '-' || error != std::errc{} || stop != end ||
        value > largest) {
        return std::nullopt;
    }
    return value;
}

// --d0 N, --d1 N: a capture's channel, counted from 0.
template <std::optional<int> WireSettings::*field>
std::string ApplyChannel(Options& options, std::string_view name, std::string_view value) {
    const auto channel = ParsedCount(value, 63);
    if (!channel) {
        return std::string(name) + " " + ShortenedArgument(value) +
               " : attendu un numéro de canal de 0 à 63";
    }
    options.wire.*field = static_cast<int>(*channel);
    return {};
}

// --fin-de-trame MS: the idle time, in milliseconds, that ends a frame.
std::string ApplyFrameGap(Options& options, std::string_view name, std::string_view value) {
    const auto milliseconds = ParsedCount(value, 10'000);
    if (!milliseconds || *milliseconds == 0) {
        return std::string(name) + " " + ShortenedArgument(value) +
               " : attendu un nombre de millisecondes de 1 à 10000, comme 25";
    }
    options.wire.limits.frameGap = *milliseconds * 1'000'000;
    return {};
}

// --duree-impulsion MIN-MAX, --intervalle MIN-MAX: admitted limits in microseconds.
template <std::int64_t WireLimits::*low, std::int64_t WireLimits::*high>
std::string ApplyLimits(Options& options, std::string_view name, std::string_view value) {
    const std::size_t dash = value.find('-');
    const auto lowest = ParsedCount(value.substr(0, dash), 10'000'000);
    const auto highest = dash == std::string_view::npos
                             ? std::nullopt
                             : ParsedCount(value.substr(dash + 1), 10'000'000);
    if (!lowest || !highest || *lowest > *highest) {
        return std::string(name) + " " + ShortenedArgument(value) +
               " : attendu deux nombres de microsecondes, le plus petit d'abord, comme 20-100";
    }
    options.wire.limits.*low = *lowest * 1000;
    options.wire.limits.*high = *highest * 1000;
    return {};
}

// --vitesse: the standard rates of RS-485 readers.
std::string ApplyBaud(Options& options, std::string_view name, std::string_view value) {
    constexpr std::array<std::pair<std::string_view, int>, 6> Rates{{
        {"9600", 9600},
        {"19200", 19200},
        {"38400", 38400},
        {"57600", 57600},
        {"115200", 115200},
        {"230400", 230400},
    }};
    const auto found = std::find_if(Rates.begin(), Rates.end(),
                                    [value](const auto& rate) { return rate.first == value; });
    if (found == Rates.end()) {
        return std::string(name) + " " + ShortenedArgument(value) +
               " : attendu 9600, 19200, 38400, 57600, 115200 ou 230400";
    }
    options.baud = found->second;
    return {};
}

std::string AddFile(Options& options, std::string_view, std::string_view value) {
    options.inputs.push_back({CommandInput::Kind::File, value, 0});
    return {};
}

// Each option as --help lists it, grouped by what it is for.
constexpr std::string_view Reading = "Lectures :";
constexpr std::string_view Capture = "Captures (analyseur logique, Flipper Zero) :";
constexpr std::string_view Formats = "Formats de carte :";
constexpr std::string_view Encoding = "Encodage :";
constexpr std::string_view Output = "Sortie et aide :";

// The jobs an option may go with.
constexpr JobSet AnyJob{Job::Wiegand,     Job::Magnetic, Job::Encode,
                        Job::ListFormats, Job::Deduce,   Job::Osdp};
constexpr JobSet WiegandReads{Job::Wiegand};
// Files hold reads, the pairs of read and printed number --deduire takes, or
// OSDP packets.
constexpr JobSet LinesOfAnyKind{Job::Wiegand, Job::Magnetic, Job::Deduce, Job::Osdp};
// Card reads come in Wiegand frames and in the card data of OSDP replies.
constexpr JobSet CardReads{Job::Wiegand, Job::Osdp};
// The generic split of a frame serves decoding and encoding alike.
constexpr JobSet WiegandFrames{Job::Wiegand, Job::Encode};
// A site's formats are decoded, encoded and listed, and named when they
// already give the printed numbers --deduire is given; a magnetic track has
// none.
constexpr JobSet CardFormats{Job::Wiegand, Job::Encode, Job::ListFormats, Job::Deduce, Job::Osdp};
constexpr JobSet CardToEncode{Job::Encode};

const std::array Declarations{
    OptionDeclaration{
        .group = Reading,
        .shortName = "-f",
        .longName = "--fichier",
        .argument = "F",
        .help = "lit les lectures du fichier F, une par ligne (« - » : entrée standard) ; "
                "répétable, lectures et fichiers sont lus dans l'ordre de la ligne de commande ; "
                "les erreurs nomment le fichier et la ligne",
        .jobs = LinesOfAnyKind,
        .apply = AddFile,
    },
    OptionDeclaration{
        .group = Reading,
        .longName = "--partage",
        .argument = "A/B",
        .help = "bits du code système et du numéro de carte, par exemple 8/16 ; avec A seul (8), "
                "le numéro de carte prend le reste de chaque lecture ; par défaut (N - 2)/2 et le "
                "reste, bits de parité exclus",
        .jobs = WiegandFrames,
        .apply = ApplySplit,
    },
    OptionDeclaration{
        .group = Reading,
        .longName = "--chercher",
        .help = "trouve la lecture dans chaque ligne d'un journal (date, heure, porte autour) et "
                "garde le reste comme contexte ; une ligne sans lecture est comptée, pas signalée",
        .jobs = WiegandReads,
        .apply = TurnOn<&Options::searchLines>,
    },
    OptionDeclaration{
        .group = Reading,
        .longName = "--decimal",
        .argument = "N|3+5",
        .help = "lit le nombre décimal d'un lecteur clavier : les N - 2 bits de données d'une "
                "trame de N bits (--decimal 26), ou code site × 100000 + numéro de carte "
                "(--decimal 3+5)",
        .jobs = WiegandReads,
        // A log's lines hold reads in an unambiguous form; a bare decimal
        // number among dates and door numbers is not one.
        .notWith = "--chercher",
        .apply = ApplyDecimal,
    },
    OptionDeclaration{
        .group = Reading,
        .longName = "--magnetique",
        .help = "lectures de piste magnétique (sept octets)",
        .jobs = {Job::Magnetic},
        .chooses = Job::Magnetic,
    },
    OptionDeclaration{
        .group = Reading,
        .longName = "--osdp",
        .help = "lit les paquets OSDP d'un bus lecteurs-centrale : vidages hexadécimaux (un paquet "
                "par ligne, ou plusieurs coupés à chaque SOM) et traces osdpcap (JSON) ; une ligne "
                "par paquet avec son contrôle, chaque lecture de carte décodée, les touches "
                "réunies en code PIN, un résumé par trace",
        .jobs = {Job::Osdp},
        .chooses = Job::Osdp,
    },
    OptionDeclaration{
        .group = Reading,
        .longName = "--port",
        .argument = "PORT",
        .help = "avec --osdp : écoute le bus sur ce port série (/dev/ttyUSB0, COM3) sans jamais "
                "émettre, et montre chaque paquet dès qu'il arrive",
        .jobs = {Job::Osdp},
        .apply = Keep<&Options::port>,
    },
    OptionDeclaration{
        .group = Reading,
        .longName = "--vitesse",
        .argument = "BAUDS",
        .help = "avec --port : la vitesse du bus, 9600 (par défaut), 19200, 38400, 57600, 115200 "
                "ou 230400 bauds",
        .jobs = {Job::Osdp},
        .apply = ApplyBaud,
    },
    OptionDeclaration{
        .group = Reading,
        .longName = "--cle-osdp",
        .argument = "CLE",
        .help = "avec --osdp : la clé de base du canal sécurisé du lecteur, 32 chiffres "
                "hexadécimaux, ou defaut pour la clé d'installation publiée (SCBK-D) ; les "
                "données chiffrées d'une trace qui tient l'échange des clés sont déchiffrées "
                "(aussi par la variable TW_CLE_OSDP)",
        .jobs = {Job::Osdp},
        .apply = Keep<&Options::osdpKey>,
    },
    OptionDeclaration{
        .group = Reading,
        .longName = "--cle-osdp-fichier",
        .argument = "FICHIER",
        .help = "avec --osdp : lit la clé du canal sécurisé dans FICHIER, pour qu'elle ne "
                "reste pas dans l'historique du shell",
        .jobs = {Job::Osdp},
        .apply = Keep<&Options::osdpKeyFile>,
    },
    OptionDeclaration{
        .group = Reading,
        .longName = "--pause-clavier",
        .argument = "SECONDES",
        .help = "les touches de lignes qui se suivent forment un code PIN, fini par #, par une "
                "carte ou par une ligne sans touche ; dans un journal dont les lignes portent "
                "l'heure, seulement après SECONDES sans touche (5 par défaut)",
        .jobs = CardReads,
        .apply = ApplyKeypadPause,
    },
    OptionDeclaration{
        .group = Capture,
        .longName = "--d0",
        .argument = "N",
        .help = "dans une capture, le canal de D0 (compté depuis 0) ; sinon la sonde nommée D0, "
                "DATA0 ou green, ou le premier canal",
        .jobs = WiegandReads,
        .apply = ApplyChannel<&WireSettings::d0>,
    },
    OptionDeclaration{
        .group = Capture,
        .longName = "--d1",
        .argument = "N",
        .help = "dans une capture, le canal de D1 ; sinon la sonde nommée D1, DATA1 ou white, ou "
                "le deuxième canal",
        .jobs = WiegandReads,
        .apply = ApplyChannel<&WireSettings::d1>,
    },
    OptionDeclaration{
        .group = Capture,
        .longName = "--inverser",
        .help = "les impulsions d'une capture sont à l'état haut (sondes derrière un inverseur), "
                "pas à l'état bas",
        .jobs = WiegandReads,
        .apply =
            [](Options& options, std::string_view, std::string_view) {
                options.wire.activeHigh = true;
                return std::string();
            },
    },
    OptionDeclaration{
        .group = Capture,
        .longName = "--fin-de-trame",
        .argument = "MS",
        .help = "le silence, en millisecondes, qui termine une trame dans une capture (25 par "
                "défaut)",
        .jobs = WiegandReads,
        .apply = ApplyFrameGap,
    },
    OptionDeclaration{
        .group = Capture,
        .longName = "--duree-impulsion",
        .argument = "MIN-MAX",
        .help = "la durée admise d'une impulsion, en microsecondes (20-100 par défaut)",
        .jobs = WiegandReads,
        .apply = ApplyLimits<&WireLimits::shortestPulse, &WireLimits::longestPulse>,
    },
    OptionDeclaration{
        .group = Capture,
        .longName = "--intervalle",
        .argument = "MIN-MAX",
        .help = "l'intervalle admis d'une impulsion à la suivante, en microsecondes (200-20000 "
                "par défaut)",
        .jobs = WiegandReads,
        .apply = ApplyLimits<&WireLimits::shortestInterval, &WireLimits::longestInterval>,
    },
    OptionDeclaration{
        .group = Capture,
        .longName = "--horloge-donnees",
        .help = "les trames d'une capture viennent d'un lecteur horloge et données (piste "
                "magnétique 2, ABA) : une ligne est l'horloge, l'autre les données ; sans cette "
                "option, reconnu quand la ligne de données est active pendant l'horloge",
        .jobs = WiegandReads,
        .apply =
            [](Options& options, std::string_view, std::string_view) {
                options.wire.clockAndData = true;
                return std::string();
            },
    },
    OptionDeclaration{
        .group = Capture,
        .longName = "--piste2",
        .help = "chaque lecture tapée ou lue d'un fichier est l'ensemble des bits d'une piste "
                "magnétique 2 (ABA) en 0b…, le premier envoyé d'abord",
        .jobs = WiegandReads,
        .apply = TurnOn<&Options::track2>,
    },
    OptionDeclaration{
        .group = Capture,
        .longName = "--dessin",
        .argument = "FICHIER",
        .help = "dessine la première trame d'une capture dans FICHIER (SVG) : D0 et D1 dans le "
                "temps, chaque bit et les champs du format probable",
        .jobs = WiegandReads,
        .apply = Keep<&Options::drawing>,
    },
    OptionDeclaration{
        .group = Formats,
        .longName = "--format-carte",
        .argument = "NOM",
        .help = "décode chaque lecture avec ce seul format ; une lecture d'une autre longueur est "
                "une erreur",
        .jobs = WiegandReads,
        // One forced format leaves no candidates to rank.
        .notWith = "--tous-formats",
        .apply = Keep<&Options::onlyFormat>,
    },
    OptionDeclaration{
        .group = Formats,
        .longName = "--tous-formats",
        .help = "avec --format tsv : une ligne par lecture et par format candidat, avec son rang",
        .jobs = WiegandReads,
        .apply = TurnOn<&Options::allFormats>,
    },
    OptionDeclaration{
        .group = Formats,
        .longName = "--verifier",
        .help = "une lecture sans format probable et dont la parité standard est incorrecte "
                "est douteuse : elle est signalée et le code de sortie est 1",
        .jobs = WiegandReads,
        .apply = TurnOn<&Options::verify>,
    },
    OptionDeclaration{
        .group = Formats,
        .longName = "--erreurs-seulement",
        .help = "n'affiche que les lectures douteuses, pour parcourir un long journal ; avec "
                "--osdp, les paquets dont un contrôle échoue et les lectures douteuses",
        .jobs = CardReads,
        .apply = TurnOn<&Options::errorsOnly>,
    },
    OptionDeclaration{
        .group = Formats,
        .longName = "--imprime",
        .argument = "TEXTE",
        .help = "le numéro imprimé sur la carte (4567, 123/4567, le long nombre décimal, un UID "
                "04:A2:3B:C1 ou un identifiant EM4100 1A2B3C4D5E) : dit quels formats le donnent, "
                "sinon si c'est l'UID ou l'identifiant de la carte (octets inversés, tronqué) ou "
                "le nombre en hexadécimal, sinon quel défaut de câblage l'explique (fils D0 et D1 "
                "inversés, bits ou octets dans l'ordre inverse, bits perdus ou en trop), sinon où "
                "ses bits se trouvent dans la trame",
        .jobs = WiegandReads,
        .apply = ApplyPrinted,
    },
    OptionDeclaration{
        .group = Formats,
        .longName = "--formats",
        .argument = "FICHIER",
        .help = platform::FormatsOptionHelp(),
        .jobs = CardFormats,
        .apply = [](Options& options, std::string_view, std::string_view value) -> std::string {
            options.formatFiles.push_back(value);
            return {};
        },
    },
    OptionDeclaration{
        .group = Formats,
        .longName = "--liste-formats",
        .help = "affiche les formats connus, intégrés puis du site : noms, longueur, champs, "
                "contrôles, description et origine",
        .jobs = {Job::ListFormats},
        .chooses = Job::ListFormats,
    },
    OptionDeclaration{
        .group = Formats,
        .longName = "--deduire",
        .help = "déduit la mise en page des cartes d'un site de paires LECTURE=IMPRIMÉ (la "
                "lecture, puis le numéro imprimé sur la carte : 26:2F623AE=123/4567), données "
                "en arguments ou une par ligne : positions du code site et du numéro de carte, "
                "bits de parité, ce qui reste incertain",
        .jobs = {Job::Deduce},
        .chooses = Job::Deduce,
    },
    OptionDeclaration{
        .group = Encoding,
        .longName = "--encoder",
        .argument = "FORMAT|N|tous|touche|pin",
        .help = "encode une carte au format nommé, en N bits (3 à 48) avec la parité standard et "
                "le partage par défaut ou --partage, ou dans tous les formats où les valeurs "
                "tiennent ; touche et pin encodent la trame d'un clavier",
        .jobs = CardToEncode,
        .chooses = Job::Encode,
        .apply = Keep<&Options::encodeTarget>,
    },
    OptionDeclaration{
        .group = Encoding,
        .longName = "--code-systeme",
        .alias = "--code-site",
        .argument = "X",
        .help = "code système, ou code site d'un format, à encoder",
        .jobs = CardToEncode,
        .apply = [](Options& options, std::string_view name,
                    std::string_view value) -> std::string {
            options.facility = value;
            options.facilityOption = name;
            return {};
        },
    },
    OptionDeclaration{
        .group = Encoding,
        .longName = "--numero-carte",
        .argument = "Y",
        .help = "numéro de carte à encoder",
        .jobs = CardToEncode,
        .apply = Keep<&Options::cardNumber>,
    },
    OptionDeclaration{
        .group = Encoding,
        .longName = "--niveau",
        .argument = "X",
        .help = "niveau d'émission à encoder (formats qui en ont un)",
        .jobs = CardToEncode,
        .apply = Keep<&Options::issueLevel>,
    },
    OptionDeclaration{
        .group = Encoding,
        .longName = "--oem",
        .argument = "X",
        .help = "code OEM à encoder (formats qui en ont un)",
        .jobs = CardToEncode,
        .apply = Keep<&Options::oem>,
    },
    OptionDeclaration{
        .group = Encoding,
        .longName = "--touche",
        .argument = "K",
        .help = "avec --encoder touche : la touche de clavier à encoder, 0 à 9, * ou #",
        .jobs = CardToEncode,
        .apply = Keep<&Options::key>,
    },
    OptionDeclaration{
        .group = Encoding,
        .longName = "--bits",
        .argument = "4|8",
        .help = "avec --encoder touche : trame de 4 bits (le code seul) ou de 8 bits (le code et "
                "son complément, par défaut)",
        .jobs = CardToEncode,
        .apply = Keep<&Options::keyBits>,
    },
    OptionDeclaration{
        .group = Encoding,
        .longName = "--pin",
        .argument = "P",
        .help = "avec --encoder pin : le code PIN à encoder en une trame de 26 bits, en binaire "
                "(1 à 65534, code site 0)",
        .jobs = CardToEncode,
        .apply = Keep<&Options::pin>,
    },
    OptionDeclaration{
        .group = Encoding,
        .longName = "--bcd",
        .help = "avec --encoder pin : le code PIN en BCD, 0000 puis cinq chiffres, ou six "
                "chiffres",
        .jobs = CardToEncode,
        .apply = TurnOn<&Options::bcd>,
    },
    OptionDeclaration{
        .group = Output,
        .longName = "--format",
        .argument = "F",
        .help = "texte (par défaut), tsv (une ligne d'en-tête, une ligne par lecture) ou json (un "
                "objet par ligne) ; avec --deduire, texte ou toml (un fichier de formats du site)",
        .jobs = AnyJob,
        .apply = ApplyFormat,
    },
    OptionDeclaration{
        .group = Output,
        .shortName = "-h",
        .longName = "--help",
        .help = "affiche cette aide",
        .jobs = AnyJob,
        .apply = TurnOn<&Options::help>,
    },
    OptionDeclaration{
        .group = Output,
        .longName = "--version",
        .help = "affiche la version",
        .jobs = AnyJob,
        .apply = TurnOn<&Options::version>,
    },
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
