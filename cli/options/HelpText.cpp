#include "options/HelpText.h"

#include "options/OptionTable.h"
#include "platform/HelpNote.h"

#include <string>

namespace twdecode {

namespace {

// Nothing wraps this text, so its line breaks and columns are kept by hand. The H10301 examples
// must change together: bytes 7 to 4 of the first, 189 136 235 128, are BD88EB80 in hex, whose
// first 26 bits are 2F623AE. In the header form, 2006F623AE is that value plus bit 37 and the
// sentinel at bit 26. With 129 in place of 128, only a bit after the frame changes.
constexpr std::string_view Usage =
    R"(Usage : twdecode [OPTION]... [LECTURE]...
        twdecode --encoder FORMAT|N|tous [--code-site X] --numero-carte Y
                 [--niveau X] [--oem X]
        twdecode --encoder touche --touche K [--bits 4|8]
        twdecode --encoder pin --pin P [--bcd]
        twdecode --liste-formats [--formats FICHIER]
        twdecode --deduire [--format toml] LECTURE=IMPRIMÉ...

Vérifie, décode et encode des lectures de cartes : une lecture par argument,
ou une par ligne sur l'entrée standard quand aucune lecture n'est donnée.

Formes d'une lecture Wiegand (chaque exemple est la même carte H10301,
code site 123, numéro de carte 4567) :
  26.0.0.128.235.136.189       sept octets comme dans la fenêtre : l'octet 1 est
                               la longueur N (1 à 48), les octets 2 à 7 portent
                               la trame, l'octet 7 en premier, calée à gauche ;
                               des bits après le bit N sont ignorés et signalés
                               (26.0.0.129.235.136.189)
  26 0 0 128 235 136 189       les mêmes sept octets séparés par des espaces,
  26,0,0,128,235,136,189       des tabulations ou des virgules
  26:2F623AE                   longueur:valeur hexadécimale, dernier bit émis en
                               bit de poids faible (0x permis après « : ») ;
                               de 1 à 64 bits (56:8000000000001F)
  0b10111101100010001110101110 les bits, premier bit émis en premier ;
                               de 1 à 64 bits
  2F623AE, 0x2F623AE           hexadécimal sans longueur : chaque longueur où un
                               format connu ou la parité standard est correct,
                               la plus probable d'abord (sans 0x, au moins une
                               lettre)
  2006F623AE                   la forme des outils de lecteurs : bit d'en-tête
                               37, bit sentinelle au bit N (trames de 36 bits
                               au plus)
  26:2F623AE  # porte du hall  un commentaire après un blanc, montré comme
                               contexte
  8065495 (--decimal 26)       nombres des lecteurs clavier, parité calculée
  12304567 (--decimal 3+5)
  avec --chercher : « 2026-12-01 08:14:02 porte 3 lecture 26:2F623AE refusée »
                               la lecture est trouvée dans la ligne, le reste
                               devient son contexte
Les lignes vides et celles qui commencent par « # » sont ignorées.
)";

// The line break right after the opening parenthesis is part of the text: it leaves a blank line
// after the last option. The same holds for the closing text.
constexpr std::string_view Forms =
    R"(
Une option et sa valeur s'écrivent --format json ou --format=json, et
-f F, -f=F ou -fF. Un « - » seul désigne l'entrée standard ; après « -- »,
tout argument est une lecture.
)";

// The exit codes described here must agree with the statuses main returns. The parity rule can be
// checked on 26:2F623AE: each half covers 12 data bits and holds seven ones, so bit 1 is 1 to make
// its group even and bit 26 is 0 to leave its group odd. When N is odd the halves share the middle
// data bit: 37 bits carry 35 of data, and each half takes 18.
constexpr std::string_view Closing =
    R"(
Parité standard (N >= 3) : bit 1 pair sur les ⌈(N-2)/2⌉ premiers bits de
données, bit N impair sur les ⌈(N-2)/2⌉ derniers.

Code de sortie : 0 si toutes les lectures sont décodées (ou la carte est
encodée) ; 1 si au moins une lecture ne l'est pas, si un fichier ne se lit
pas, si la sortie ne s'écrit pas, si une valeur à encoder ne tient pas dans
son champ ou si aucune mise en page ne donne les numéros imprimés
(--deduire) ; 2 pour une erreur d'usage (option inconnue, valeur d'option
incorrecte, options incompatibles, fichier de formats incorrect).
La couleur n'est employée que sur un terminal et sans NO_COLOR.

Le clavier n'est pas accepté : une lecture de 4 ou 8 bits, sous toute forme,
donne sa touche (« Touche de clavier    5 (trame de 8 bits, complément
correct) », 8:A5 ; un complément faux nomme ses bits) ; une trame de 26 bits
à la parité correcte donne après les formats le code PIN qu'elle peut porter
(« Code PIN possible    1234 (binaire, code site 0) », ou en BCD) ; les
touches de lignes qui se suivent forment un code PIN (« Code PIN 1234# »),
fini par #, une carte ou une ligne sans touche (après --pause-clavier
secondes quand les lignes portent l'heure).

Exemples :
  twdecode 26.0.0.128.235.136.189
  twdecode --partage 8/16 26:2F623AE 0b10111101100010001110101110
  twdecode --chercher --format tsv -f journal.txt > lectures.tsv
  grep 'porte 3' journal.txt | twdecode --chercher --format=json -
  twdecode --encoder H10301 --code-site 123 --numero-carte 4567
  twdecode --encoder tous --code-site 123 --numero-carte 4567
  twdecode --encoder 26 --partage 8/16 --code-systeme 123 --numero-carte 4567
  twdecode --chercher -f journal-clavier.txt
  twdecode --encoder touche --touche 5 --bits 8
  twdecode --encoder pin --pin 1234 --bcd
  twdecode --liste-formats --format tsv
  twdecode --deduire 26:2F623AE=123/4567 "26:2F623B0=123 4568"
  twdecode --magnetique 67.33.9.135.101.67.33
Dans ces exemples, journal.txt et journal-clavier.txt sont vos propres journaux.
)";

// The help of one option starts in this column and wraps before the last.
constexpr std::size_t HelpColumn = 23;
// Counted in terminal columns and usable to the last one, which leaves 56 columns for the help
// words.
constexpr std::size_t LineWidth = 79;

// Characters on a terminal, not bytes: UTF-8 continuation bytes take no room.
std::size_t Width(std::string_view text) {
    // Counts the bytes that start a character: « é » is C3 A9 in UTF-8, and A9 is skipped.
    // Counting bytes instead would wrap accented French too early and misalign the help column.
    // Each code point is taken to fill one column.
    std::size_t width = 0;
    for (const char c : text) {
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return width;
}

// "  -f, --fichier F" or "      --code-systeme, --code-site X".
std::string Label(const OptionDeclaration& option) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a
    // literal added to a temporary string.
    std::string label = option.shortName.empty() ? "      " : "  ";
    if (!option.shortName.empty()) {
        label.append(option.shortName).append(", ");
    }
    label += option.longName;
    if (!option.alias.empty()) {
        label.append(", ").append(option.alias);
    }
    if (!option.argument.empty()) {
        label.append(" ").append(option.argument);
    }
    return label;
}

// The label, then the help wrapped word by word in its column; a label too
// long for the column has the help start on the next line.
void PutOption(std::string& help, const OptionDeclaration& option) {
    std::string line = Label(option);
    // The subtraction is unsigned, so the line must not be wider than HelpColumn when this is
    // called. The test below ensures it for the label, and later calls start from an empty line.
    const auto pad = [&line] { line.append(HelpColumn - Width(line), ' '); };
    // At least two blanks separate label and help, so the widest label that shares its line has 21
    // columns. "  -f, --fichier F" takes 17 and is padded with 6; "      --code-systeme,
    // --code-site X" takes 35 and gets a line of its own.
    if (Width(line) + 2 > HelpColumn) {
        help += line + "\n";
        line.clear();
    }
    pad();
    bool lineHasWord = false;
    for (std::size_t start = 0; start < option.help.size();) {
        std::size_t end = option.help.find(' ', start);
        if (end == std::string_view::npos) {
            end = option.help.size();
        }
        const std::string_view word = option.help.substr(start, end - start);
        // The 1 is the blank before the word: on a line of 70 columns a word of 8 still fits,
        // ending at 79, and one of 9 wraps. A line without a word never wraps, so a word wider
        // than the column overflows instead of leaving an empty line before it.
        if (lineHasWord && Width(line) + 1 + Width(word) > LineWidth) {
            help += line + "\n";
            line.clear();
            pad();
            lineHasWord = false;
        }
        if (lineHasWord) {
            line += ' ';
        }
        line += word;
        lineHasWord = true;
        // After the last word `end` is the size of the help, so `start` passes it and the loop
        // stops.
        start = end + 1;
    }
    // The line being filled is still pending here, and an option with no help text has its label
    // written by this too.
    help += line + "\n";
}

std::string BuildHelp() {
    std::string help(Usage);
    std::string_view group;
    for (const OptionDeclaration& option : OptionDeclarations()) {
        // A heading is written whenever the group differs from the previous option's, so options
        // of one group must be adjacent in the table or their heading appears again.
        if (option.group != group) {
            group = option.group;
            help.append("\n").append(group).append("\n");
        }
        PutOption(help, option);
    }
    help += Forms;
    help += Closing;
    help += platform::HelpNote();
    return help;
}

} // namespace

// The static string is initialised once, even with several threads, and keeps the returned view
// valid until the program's statics are destroyed.
std::string_view HelpText() {
    static const std::string help = BuildHelp();
    return help;
}

// The pieces are joined at compile time, which requires TW_PROJECT_VERSION to be defined as a
// quoted string literal.
std::string_view VersionText() {
    return "twdecode " TW_PROJECT_VERSION "\n";
}

} // namespace twdecode
