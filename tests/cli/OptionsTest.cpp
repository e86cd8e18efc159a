// The command line as a technician writes it: every option, the forms of a
// value, the order of reads and files, and the usage faults with their exact
// French messages.
#include "options/Options.h"

#include "ProgramRun.h"
#include "options/HelpText.h"
#include "options/OptionTable.h"

#include <gtest/gtest.h>
#include <list>
#include <string>
#include <vector>

namespace twdecode::testing {
namespace {

// The options point into the arguments, as into argv: each command line is
// kept for the whole test program.
ParsedOptions Parse(const std::vector<std::string>& arguments) {
    static std::list<std::vector<std::string>> kept;
    std::vector<const char*> pointers;
    for (const std::string& argument : kept.emplace_back(arguments)) {
        pointers.push_back(argument.c_str());
    }
    return ParseOptions(pointers);
}

std::string Joined(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& argument : arguments) {
        joined += argument + " ";
    }
    return joined;
}

struct FaultRow {
    std::vector<std::string> arguments;
    std::string fault;
};

TEST(Options, UsageFaultsNameTheOptionAndWhatIsWrong) {
    const FaultRow table[] = {
        {{"--inconnue"}, "option inconnue : --inconnue"},
        {{"--inconnue=3"}, "option inconnue : --inconnue"},
        {{"-x"}, "option inconnue : -x"},
        {{"-hx"}, "option inconnue : -hx"},
        {{"--magnetique=oui"}, "--magnetique ne prend pas de valeur"},
        {{"--fichier"}, "--fichier demande une valeur"},
        {{"-f"}, "-f demande une valeur"},
        {{"--encoder"}, "--encoder demande une valeur"},
        {{"--format", "xml"}, "--format xml : attendu texte, tsv ou json"},
        {{"--format="}, "--format  : attendu texte, tsv ou json"},
        {{"--partage", "8-16"},
         "--partage 8-16 : attendu deux nombres de 0 à 64 séparés par /, comme 8/16, ou un seul, "
         "comme 8"},
        {{"--partage", "8/65"},
         "--partage 8/65 : attendu deux nombres de 0 à 64 séparés par /, comme 8/16, ou un seul, "
         "comme 8"},
        {{"--partage", "8/"},
         "--partage 8/ : attendu deux nombres de 0 à 64 séparés par /, comme 8/16, ou un seul, "
         "comme 8"},
        {{"--partage", "-1"},
         "--partage -1 : attendu deux nombres de 0 à 64 séparés par /, comme 8/16, ou un seul, "
         "comme 8"},
        {{"--decimal", "2"},
         "--decimal 2 : attendu une longueur de trame de 3 à 64 bits, comme 26, ou 3+5"},
        {{"--decimal", "65"},
         "--decimal 65 : attendu une longueur de trame de 3 à 64 bits, comme 26, ou 3+5"},
        {{"--decimal", "4+4"},
         "--decimal 4+4 : attendu une longueur de trame de 3 à 64 bits, comme 26, ou 3+5"},
        // Values of a card without a card to encode.
        {{"--code-systeme", "1"}, "--code-systeme va avec --encoder"},
        {{"--code-site", "1", "26:0"}, "--code-site va avec --encoder"},
        {{"--niveau", "1"}, "--niveau va avec --encoder"},
        {{"--oem", "1"}, "--oem va avec --encoder"},
        // Encoding reads nothing and needs its card number.
        {{"--encoder", "H10301", "--numero-carte", "1", "26:0"},
         "--encoder ne lit aucune lecture : retirez les lectures et --fichier"},
        {{"--encoder", "H10301", "--numero-carte", "1", "-"},
         "--encoder ne lit aucune lecture : retirez les lectures et --fichier"},
        {{"--encoder", "H10301", "--code-systeme", "1"}, "--encoder demande --numero-carte"},
        // One job per run.
        {{"--magnetique", "--encoder", "26", "--numero-carte", "1"},
         "--encoder ne va pas avec --magnetique"},
        {{"--liste-formats", "--magnetique"}, "--liste-formats ne va pas avec --magnetique"},
        {{"--liste-formats", "--encoder", "tous", "--numero-carte", "1"},
         "--liste-formats ne va pas avec --encoder"},
        {{"--liste-formats", "26:0"},
         "--liste-formats ne lit aucune lecture : retirez les lectures et --fichier"},
        // Choices about Wiegand reads where there are none.
        {{"--magnetique", "--partage", "8/16"}, "--partage ne va pas avec --magnetique"},
        {{"--magnetique", "--chercher"}, "--chercher ne va pas avec --magnetique"},
        {{"--osdp", "--chercher"}, "--chercher ne va pas avec --osdp"},
        {{"--osdp", "--partage", "8/16"}, "--partage ne va pas avec --osdp"},
        {{"--osdp", "--encoder", "26", "--numero-carte", "1"}, "--osdp ne va pas avec --encoder"},
        {{"--magnetique", "--decimal", "26"}, "--decimal ne va pas avec --magnetique"},
        {{"--magnetique", "--verifier"}, "--verifier ne va pas avec --magnetique"},
        {{"--magnetique", "--formats", "f.toml"}, "--formats ne va pas avec --magnetique"},
        {{"--encoder", "26", "--numero-carte", "1", "--chercher"},
         "--chercher ne va pas avec --encoder"},
        {{"--encoder", "26", "--numero-carte", "1", "--format-carte", "H10301"},
         "--format-carte ne va pas avec --encoder"},
        {{"--encoder", "26", "--numero-carte", "1", "--erreurs-seulement"},
         "--erreurs-seulement ne va pas avec --encoder"},
        {{"--liste-formats", "--partage", "8"}, "--partage ne va pas avec --liste-formats"},
        {{"--liste-formats", "--verifier"}, "--verifier ne va pas avec --liste-formats"},
        {{"--chercher", "--decimal", "26"}, "--decimal ne va pas avec --chercher"},
        {{"--format", "tsv", "--tous-formats", "--format-carte", "H10301"},
         "--format-carte ne va pas avec --tous-formats"},
        {{"--tous-formats", "26:0"}, "--tous-formats va avec --format tsv"},
        {{"--tous-formats", "--format=json", "26:0"}, "--tous-formats va avec --format tsv"},
        {{"--imprime", "12x", "26:0"},
         "--imprime 12x : attendu le numéro de carte (4567), le code site et le numéro séparés "
         "par une espace, /, une virgule, : ou - (123/4567), le long nombre décimal de la "
         "carte, son UID (04:A2:3B:C1) ou son identifiant EM4100 (1A2B3C4D5E)"},
        {{"--imprime=123//4567"},
         "--imprime 123//4567 : attendu le numéro de carte (4567), le code site et le numéro "
         "séparés par une espace, /, une virgule, : ou - (123/4567), le long nombre décimal "
         "de la carte, son UID (04:A2:3B:C1) ou son identifiant EM4100 (1A2B3C4D5E)"},
    };
    for (const FaultRow& row : table) {
        SCOPED_TRACE(Joined(row.arguments));
        EXPECT_EQ(Parse(row.arguments).usageFault, row.fault);
    }
}

std::vector<std::string> Concatenated(std::vector<std::string> first,
                                      const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Each option goes with the jobs it declares; with another job it is refused,
// named against the option that chose the run's job, or sent to the one that
// chooses its own when the run decodes Wiegand reads.
TEST(Options, EachOptionIsRefusedOutsideTheJobsItGoesWith) {
    const std::vector<std::string> magnetic = {"--magnetique"};
    const std::vector<std::string> encode = {"--encoder", "26", "--numero-carte", "1"};
    const std::vector<std::string> list = {"--liste-formats"};
    const FaultRow table[] = {
        // Two jobs: the first in the order decoding, magnetic tracks,
        // encoding, listing is the run's, whichever was typed first.
        {Concatenated(encode, magnetic), "--encoder ne va pas avec --magnetique"},
        {Concatenated(magnetic, list), "--liste-formats ne va pas avec --magnetique"},
        {Concatenated(encode, list), "--liste-formats ne va pas avec --encoder"},
        // Magnetic tracks: no frame to split, no card format.
        {Concatenated(magnetic, {"--partage", "8"}), "--partage ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--chercher"}), "--chercher ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--decimal", "3+5"}), "--decimal ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--format-carte", "H10301"}),
         "--format-carte ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--tous-formats", "--format", "tsv"}),
         "--tous-formats ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--verifier"}), "--verifier ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--erreurs-seulement"}),
         "--erreurs-seulement ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--formats", "f.toml"}), "--formats ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--code-site", "1"}), "--code-site ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--numero-carte", "1"}),
         "--numero-carte ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--niveau", "1"}), "--niveau ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--oem", "1"}), "--oem ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--imprime", "4567"}), "--imprime ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--pause-clavier", "5"}),
         "--pause-clavier ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--touche", "5"}), "--touche ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--bits", "8"}), "--bits ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--pin", "1234"}), "--pin ne va pas avec --magnetique"},
        {Concatenated(magnetic, {"--bcd"}), "--bcd ne va pas avec --magnetique"},
        // Encoding reads nothing.
        {Concatenated(encode, {"-f", "journal.txt"}),
         "--encoder ne lit aucune lecture : retirez les lectures et --fichier"},
        {Concatenated(encode, {"--chercher"}), "--chercher ne va pas avec --encoder"},
        {Concatenated(encode, {"--decimal", "26"}), "--decimal ne va pas avec --encoder"},
        {Concatenated(encode, {"--format-carte", "H10301"}),
         "--format-carte ne va pas avec --encoder"},
        {Concatenated(encode, {"--format", "tsv", "--tous-formats"}),
         "--tous-formats ne va pas avec --encoder"},
        {Concatenated(encode, {"--verifier"}), "--verifier ne va pas avec --encoder"},
        {Concatenated(encode, {"--imprime", "123/4567"}), "--imprime ne va pas avec --encoder"},
        {Concatenated(encode, {"--erreurs-seulement"}),
         "--erreurs-seulement ne va pas avec --encoder"},
        {Concatenated(encode, {"--pause-clavier", "5"}),
         "--pause-clavier ne va pas avec --encoder"},
        // Listing the formats reads nothing and encodes nothing.
        {Concatenated(list, {"--fichier", "journal.txt"}),
         "--liste-formats ne lit aucune lecture : retirez les lectures et --fichier"},
        {Concatenated(list, {"--partage", "8/16"}), "--partage ne va pas avec --liste-formats"},
        {Concatenated(list, {"--chercher"}), "--chercher ne va pas avec --liste-formats"},
        {Concatenated(list, {"--decimal", "26"}), "--decimal ne va pas avec --liste-formats"},
        {Concatenated(list, {"--format-carte", "H10301"}),
         "--format-carte ne va pas avec --liste-formats"},
        {Concatenated(list, {"--format", "tsv", "--tous-formats"}),
         "--tous-formats ne va pas avec --liste-formats"},
        {Concatenated(list, {"--erreurs-seulement"}),
         "--erreurs-seulement ne va pas avec --liste-formats"},
        {Concatenated(list, {"--code-systeme", "1"}),
         "--code-systeme ne va pas avec --liste-formats"},
        {Concatenated(list, {"--numero-carte", "1"}),
         "--numero-carte ne va pas avec --liste-formats"},
        {Concatenated(list, {"--niveau", "1"}), "--niveau ne va pas avec --liste-formats"},
        {Concatenated(list, {"--oem", "1"}), "--oem ne va pas avec --liste-formats"},
        {Concatenated(list, {"--pause-clavier", "5"}),
         "--pause-clavier ne va pas avec --liste-formats"},
        {Concatenated(list, {"--touche", "5"}), "--touche ne va pas avec --liste-formats"},
        {Concatenated(list, {"--bits", "8"}), "--bits ne va pas avec --liste-formats"},
        {Concatenated(list, {"--pin", "1234"}), "--pin ne va pas avec --liste-formats"},
        {Concatenated(list, {"--bcd"}), "--bcd ne va pas avec --liste-formats"},
        // Within decoding: two options that undo each other, named the same
        // way in either order.
        {{"--decimal", "26", "--chercher"}, "--decimal ne va pas avec --chercher"},
        {{"--format", "tsv", "--format-carte", "H10301", "--tous-formats"},
         "--format-carte ne va pas avec --tous-formats"},
        // Named as typed.
        {{"--code-site", "1", "--magnetique"}, "--code-site ne va pas avec --magnetique"},
        {{"--encoder", "H10301", "--code-site", "1"}, "--encoder demande --numero-carte"},
    };
    for (const FaultRow& row : table) {
        SCOPED_TRACE(Joined(row.arguments));
        EXPECT_EQ(Parse(row.arguments).usageFault, row.fault);
    }
}

// An option declared without its jobs would be refused in every run.
TEST(Options, EveryOptionGoesWithAtLeastOneJob) {
    for (const OptionDeclaration& option : OptionDeclarations()) {
        const bool some = option.jobs.Has(Job::Wiegand) || option.jobs.Has(Job::Magnetic) ||
                          option.jobs.Has(Job::Encode) || option.jobs.Has(Job::ListFormats) ||
                          option.jobs.Has(Job::Deduce) || option.jobs.Has(Job::Osdp);
        EXPECT_TRUE(some) << option.longName;
    }
}

// The other side of the same declarations: options given with a job they go
// with are taken, whatever the order.
TEST(Options, OptionsAreTakenWithTheJobsTheyGoWith) {
    const std::vector<std::string> table[] = {
        {"--magnetique", "-f", "pistes.txt", "--format", "json"},
        {"--fichier", "pistes.txt", "--magnetique", "67.33.9.135.101.67.33"},
        {"--partage", "8/16", "--encoder", "26", "--code-systeme", "1", "--numero-carte", "1"},
        {"--formats", "f.toml", "--encoder", "P30", "--code-site", "1", "--numero-carte", "1",
         "--niveau", "1", "--oem", "1", "--format=tsv"},
        {"--formats", "f.toml", "--liste-formats", "--format", "json"},
        {"--partage", "8", "--chercher", "--format-carte", "H10301", "--verifier",
         "--erreurs-seulement", "--formats", "f.toml", "-f", "journal.txt"},
        {"--decimal", "26", "--format", "tsv", "--tous-formats", "8065495"},
        {"--osdp", "--erreurs-seulement", "--pause-clavier", "2", "--format", "tsv", "-f",
         "trace.txt", "--formats", "f.toml"},
    };
    for (const std::vector<std::string>& arguments : table) {
        SCOPED_TRACE(Joined(arguments));
        EXPECT_EQ(Parse(arguments).usageFault, "");
    }
    EXPECT_EQ(Parse({"--fichier", "pistes.txt", "--magnetique"}).options.job, Job::Magnetic);
}

TEST(Options, AMistypedOptionGetsTheNearestAsASuggestion) {
    const FaultRow table[] = {
        {{"--formt", "tsv"}, "option inconnue : --formt ; vouliez-vous dire --format ?"},
        {{"--fromat=json"}, "option inconnue : --fromat ; vouliez-vous dire --format ?"},
        {{"--formatss", "f.toml"}, "option inconnue : --formatss ; vouliez-vous dire --formats ?"},
        {{"--code-sit", "1"}, "option inconnue : --code-sit ; vouliez-vous dire --code-site ?"},
        {{"--vérifier"}, "option inconnue : --vérifier ; vouliez-vous dire --verifier ?"},
        {{"--numero_carte", "1"},
         "option inconnue : --numero_carte ; vouliez-vous dire --numero-carte ?"},
        {{"--hepl"}, "option inconnue : --hepl ; vouliez-vous dire --help ?"},
        {{"--ehlp"}, "option inconnue : --ehlp ; vouliez-vous dire --help ?"},
        // Too far from every option for a guess to help.
        {{"--aide"}, "option inconnue : --aide"},
        {{"--verif"}, "option inconnue : --verif"},
        {{"--fi"}, "option inconnue : --fi"},
        {{"-F", "journal.txt"}, "option inconnue : -F"},
    };
    for (const FaultRow& row : table) {
        SCOPED_TRACE(Joined(row.arguments));
        EXPECT_EQ(Parse(row.arguments).usageFault, row.fault);
    }
}

// A pasted log or a runaway number as an argument: the fault shows its start.
TEST(Options, AHugeArgumentIsShownShortened) {
    const std::string digits(100000, '7');
    const std::string shown = std::string(40, '7') + "…";
    const FaultRow table[] = {
        {{"--decimal", digits},
         "--decimal " + shown +
             " : attendu une longueur de trame de 3 à 64 bits, comme 26, ou 3+5"},
        {{"--partage=" + digits},
         "--partage " + shown +
             " : attendu deux nombres de 0 à 64 séparés par /, comme 8/16, ou un seul, comme 8"},
        {{"--format", digits}, "--format " + shown + " : attendu texte, tsv ou json"},
        {{"--" + digits}, "option inconnue : --" + std::string(38, '7') + "…"},
        // Cut between characters, never inside one.
        {{"--format", std::string(39, 'x') + "éé"},
         "--format " + std::string(39, 'x') + "é… : attendu texte, tsv ou json"},
        {{"--format", std::string(39, 'x') + "é"},
         "--format " + std::string(39, 'x') + "é : attendu texte, tsv ou json"},
    };
    for (const FaultRow& row : table) {
        SCOPED_TRACE(row.fault);
        EXPECT_EQ(Parse(row.arguments).usageFault, row.fault);
    }
}

TEST(Options, EveryFormOfAValueAndOfAnInputIsRead) {
    using Kind = CommandInput::Kind;
    const Options options = Parse({"26:1", "--format=json", "-fa.txt", "-", "-f=b.txt", "--fichier",
                                   "c.txt", "-f", "-", "0b1", "--", "--partage", "-"})
                                .options;
    EXPECT_EQ(options.format, OutputFormat::Json);
    EXPECT_FALSE(options.split) << "after --, an option's name is a read";
    const std::vector<std::tuple<Kind, std::string_view, std::uint64_t>> expected = {
        {Kind::Read, "26:1", 1},  {Kind::File, "a.txt", 0},     {Kind::File, "-", 0},
        {Kind::File, "b.txt", 0}, {Kind::File, "c.txt", 0},     {Kind::File, "-", 0},
        {Kind::Read, "0b1", 2},   {Kind::Read, "--partage", 3}, {Kind::Read, "-", 4},
    };
    ASSERT_EQ(options.inputs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(options.inputs[i].kind, std::get<0>(expected[i]));
        EXPECT_EQ(options.inputs[i].text, std::get<1>(expected[i]));
        EXPECT_EQ(options.inputs[i].argumentNumber, std::get<2>(expected[i]));
    }
}

TEST(Options, EachOptionFillsItsField) {
    const auto split = [](std::vector<std::string> arguments) {
        arguments.push_back("26:0");
        const ParsedOptions parsed = Parse(arguments);
        EXPECT_EQ(parsed.usageFault, "");
        return parsed.options.split;
    };
    EXPECT_EQ(split({"--partage", "8/16"})->NBSC, 8);
    EXPECT_EQ(split({"--partage=08/016"})->NBID, 16) << "leading zeros, as in reads";
    EXPECT_EQ(split({"--partage", "8"})->NBSC, 8);
    EXPECT_FALSE(split({"--partage", "8"})->NBID) << "the card number takes the rest";
    EXPECT_EQ(split({"--partage", "0/0"})->NBID, 0);
    EXPECT_FALSE(split({}));

    const Options decimal = Parse({"--decimal", "26"}).options;
    EXPECT_EQ(decimal.decimal->length, 26);
    EXPECT_FALSE(decimal.decimal->facilityAndCard);
    EXPECT_TRUE(Parse({"--decimal=3+5"}).options.decimal->facilityAndCard);

    const Options reading =
        Parse({"--chercher", "--format-carte", "H10301", "--verifier", "--erreurs-seulement",
               "--formats", "a.toml", "--formats=b.toml"})
            .options;
    EXPECT_EQ(reading.job, Job::Wiegand);
    EXPECT_TRUE(reading.searchLines);
    EXPECT_EQ(reading.onlyFormat, "H10301");
    EXPECT_TRUE(reading.verify);
    EXPECT_TRUE(reading.errorsOnly);
    EXPECT_EQ(reading.formatFiles, (std::vector<std::string_view>{"a.toml", "b.toml"}));
    EXPECT_TRUE(Parse({"--format", "tsv", "--tous-formats"}).options.allFormats);
    const Options printed = Parse({"--imprime", " 077,30211 ", "--chercher"}).options;
    EXPECT_EQ(printed.printedText, "077,30211") << "shown as typed, blanks around it aside";
    EXPECT_EQ(printed.printed->siteCode, 77U);
    EXPECT_EQ(printed.printed->cardNumber, 30211U);

    const ParsedOptions encoding = Parse({"--encoder", "tous", "--code-site", "123",
                                          "--numero-carte", "4567", "--niveau", "2", "--oem", "9"});
    EXPECT_EQ(encoding.usageFault, "");
    EXPECT_EQ(encoding.options.job, Job::Encode);
    EXPECT_EQ(encoding.options.encodeTarget, "tous");
    EXPECT_EQ(encoding.options.facility, "123");
    EXPECT_EQ(encoding.options.cardNumber, "4567");
    EXPECT_EQ(encoding.options.issueLevel, "2");
    EXPECT_EQ(encoding.options.oem, "9");

    EXPECT_EQ(Parse({"--liste-formats", "--formats", "a.toml"}).options.job, Job::ListFormats);
    EXPECT_EQ(Parse({"--magnetique"}).options.job, Job::Magnetic);
    EXPECT_TRUE(Parse({"-h"}).options.help);
    EXPECT_EQ(Parse({"--help", "--code-systeme", "1"}).usageFault, "") << "help comes first";
    EXPECT_TRUE(Parse({"--version"}).options.version);
}

// Every declared option, under each of its names, is in --help; and the
// forms of a value the parser accepts are documented there.
TEST(Options, TheHelpListsEveryDeclaredOptionAndEveryForm) {
    const std::string help(HelpText());
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(help.substr(start, end - start));
    }
    // Wrapped and aligned lines read as one text, one space between words.
    std::string flowing;
    for (const char c : help) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank) {
            flowing += c;
        } else if (!flowing.empty() && flowing.back() != ' ') {
            flowing += ' ';
        }
    }
    for (const OptionDeclaration& option : OptionDeclarations()) {
        for (const std::string_view name : {option.shortName, option.longName, option.alias}) {
            if (!name.empty()) {
                const std::string spaced = std::string(name) + " ";
                const std::string listed = std::string(name) + ",";
                EXPECT_TRUE(flowing.find(spaced) != std::string::npos ||
                            flowing.find(listed) != std::string::npos)
                    << name;
            }
        }
        EXPECT_NE(
            flowing.find(std::string(option.argument.empty() ? option.longName : option.argument) +
                         " " + std::string(option.help)),
            std::string::npos)
            << option.longName;
    }
    for (const char* form :
         {"--format=json", "-f=F", "-fF", "« - » seul", "« -- »", "par exemple 8/16"}) {
        EXPECT_NE(flowing.find(form), std::string::npos) << form;
    }
    for (const std::string& line : lines) {
        std::size_t width = 0;
        for (const char c : line) {
            width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        EXPECT_LE(width, 80U) << line;
    }
}

struct ProgramRow {
    std::vector<std::string> arguments;
    int status;
    std::string err;
};

TEST(Options, TheProgramExitsWithTwoOnAUsageFaultAndRunsWhatTheOptionsSay) {
    const std::string tryHelp = "\nEssayez « twdecode --help ».\n";
    const ProgramRow table[] = {
        {{"--chercher", "--decimal", "26"},
         2,
         "twdecode : --decimal ne va pas avec --chercher" + tryHelp},
        {{"--encoder", "H10301", "--code-site", "123", "--numero-carte", "4567", "--niveau", "1"},
         2,
         "twdecode : niveau d'émission 1 : H10301 n'a pas de niveau d'émission" + tryHelp},
        {{"--encoder", "26", "--numero-carte", "1", "--oem", "1"},
         2,
         "twdecode : 26 bits n'a pas de code OEM : retirez --oem" + tryHelp},
        {{"--encoder", "000", "--numero-carte", "1"},
         2,
         "twdecode : --encoder 000 : la parité standard demande une longueur de 3 à 48 bits" +
             tryHelp},
        {{"--encoder", "026", "--code-site", "1", "--numero-carte", "1"}, 0, ""},
        // The option as typed, in the encoder's faults too.
        {{"--encoder", "H10301", "--code-site", "-1", "--numero-carte", "1"},
         2,
         "twdecode : --code-site -1 : pas un nombre décimal" + tryHelp},
        {{"--encoder", "26", "--partage", "0", "--code-site", "1", "--numero-carte", "1"},
         2,
         "twdecode : 26 bits n'a pas de code système : retirez --code-site" + tryHelp},
        {{"--format=tsv", "-f=-"}, 0, ""},
        {{"--liste-formats", "--format", "json"}, 0, ""},
    };
    for (const ProgramRow& row : table) {
        SCOPED_TRACE(Joined(row.arguments));
        const ProgramResult result = RunTwdecode(row.arguments, "26:2F623AE\n");
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.err, row.err);
    }
}

// Wherever a runaway argument lands, the message shows its start, not all of it.
TEST(Options, AHugeArgumentGivesAShortMessageWherever) {
    const std::string digits(100000, '7');
    const std::vector<std::string> table[] = {
        {digits},
        {"--decimal", "26", digits},
        {"--" + digits},
        {"--encoder", "H10301", "--code-site", digits, "--numero-carte", "1"},
        {"--encoder", "H10301", "--code-site", "1", "--numero-carte", digits},
        {"--encoder", "26", "--code-systeme", digits + "x", "--numero-carte", "1"},
        {"--encoder", "tous", "--numero-carte", digits},
    };
    for (const std::vector<std::string>& arguments : table) {
        SCOPED_TRACE(arguments.front() + " " + arguments.back().substr(0, 20));
        const ProgramResult result = RunTwdecode(arguments);
        EXPECT_NE(result.status, 0);
        EXPECT_LT(result.err.size(), 300U) << result.err.substr(0, 300);
    }
}

TEST(Options, EncodingAcceptsALengthWithLeadingZeros) {
    const ProgramResult result = RunTwdecode({"--encoder", "026", "--partage", "8/16",
                                              "--code-systeme", "123", "--numero-carte", "4567"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("26.0.0.128.235.136.189"), std::string::npos) << result.out;
}

TEST(Options, EncodingInEveryFormatGivesOneLinePerFormatThatHoldsTheValues) {
    const ProgramResult withFacility = RunTwdecode(
        {"--encoder", "tous", "--code-site", "123", "--numero-carte", "4567", "--format", "tsv"});
    EXPECT_EQ(withFacility.status, 0) << withFacility.err;
    std::vector<std::string> names;
    for (std::size_t start = withFacility.out.find('\n') + 1; start < withFacility.out.size();
         start = withFacility.out.find('\n', start) + 1) {
        names.push_back(withFacility.out.substr(start, withFacility.out.find('\t', start) - start));
    }
    // The catalogue's standing order: the commonest first, then the stricter.
    ASSERT_GE(names.size(), 5U);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"H10301", "C1000-35", "C1000-48", "H10306", "H10304"}));

    const ProgramResult tooLarge =
        RunTwdecode({"--encoder", "TOUS", "--code-site", "256", "--numero-carte", "4567"});
    EXPECT_EQ(tooLarge.out.find("H10301"), std::string::npos) << "256 does not fit 8 bits";
    EXPECT_NE(tooLarge.out.find("H10306"), std::string::npos);

    const ProgramResult withoutFacility = RunTwdecode({"--encoder", "tous", "--numero-carte", "1"});
    EXPECT_EQ(withoutFacility.out.substr(0, withoutFacility.out.find(' ')), "H10302");

    const std::pair<std::vector<std::string>, std::string> faults[] = {
        {{"--encoder", "tous", "--code-site", "99999", "--numero-carte", "99999999999"},
         "twdecode : --encoder tous : aucun format connu ne tient ces valeurs\n"},
        {{"--encoder", "tous", "--numero-carte", "1", "--oem", "2"},
         "twdecode : --encoder tous : aucun format connu ne tient ces valeurs\n"},
    };
    for (const auto& [arguments, err] : faults) {
        EXPECT_EQ(RunTwdecode(arguments).err, err);
    }
}

TEST(Options, TheFormatListHasItsNamesInTheFirstColumn) {
    const ProgramResult tsv = RunTwdecode({"--liste-formats", "--format", "tsv"});
    EXPECT_EQ(tsv.status, 0);
    EXPECT_EQ(tsv.out.substr(0, tsv.out.find('\n')),
              "nom\tlongueur\tcode_site\tnumero_carte\tcontroles\tdescription\taliases\tniveau\t"
              "oem\tfixes\texiges\tfrequence\tsource\tnon_confirme\torigine");
    EXPECT_NE(tsv.out.find("\nH10301\t26\t2-9\t10-25\t1 paire 2-13, 26 impaire 14-25\tHID 26 "
                           "bits, le format ouvert standard\t"),
              std::string::npos)
        << tsv.out;
    EXPECT_NE(tsv.out.find("\nC1000-35\t35\t3-14\t15-34\t2 paire 3-34 sauf modulo 3 = 2, "),
              std::string::npos);
    EXPECT_NE(tsv.out.find("\nH10302\t37\t\t2-36\t"), std::string::npos) << "no code site";

    const ProgramResult json = RunTwdecode({"--liste-formats", "--format=json"});
    EXPECT_NE(json.out.find(R"({"nom":"H10301","longueur":26,"code_site":"2-9",)"
                            R"("numero_carte":"10-25","controles":["1 paire 2-13",)"
                            R"("26 impaire 14-25"],"description":"HID 26 bits, le format )"
                            R"(ouvert standard","aliases":[],"niveau":null,"oem":null,)"
                            R"("fixes":[],"exiges":[],"frequence":"très courant",)"
                            R"("source":"format ouvert publié par HID","non_confirme":false,)"
                            R"("origine":"intégré"})"
                            "\n"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find(R"("code_site":null)"), std::string::npos);

    const ProgramResult text = RunTwdecode({"--liste-formats"});
    EXPECT_EQ(text.out.substr(0, text.out.find("ind26")),
              "H10301  HID 26 bits, le format ouvert standard\n"
              "  Longueur             26 bits\n"
              "  Code site            2-9\n"
              "  Numéro de carte      10-25\n"
              "  Contrôles            1 paire 2-13\n"
              "                       26 impaire 14-25\n"
              "  Fréquence            très courant\n"
              "  Source               format ouvert publié par HID\n"
              "  Origine              intégré\n"
              "\n");
}

} // namespace
} // namespace twdecode::testing
