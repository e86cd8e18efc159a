/*
 * Holds the help and version texts as literals built into the program. Both functions return views
 * of static storage, which callers may keep without copying.
 */
#include "HelpText.h"

namespace twdecode {

// Option names, format names and exit codes are written out by hand here, so a change to them
// elsewhere has to be repeated in this text.
std::string_view HelpText() {
    // In this raw string spaces and line feeds print as they stand, and a closing parenthesis
    // followed by a double quote would end it early. The three sample Wiegand reads are one 26-bit
    // frame: hexadecimal 2F623AE without its two leading zero bits is the binary form, whose bits
    // 2 to 9 are 123 and bits 10 to 25 are 4567, the values in the encoding examples.
    return R"(Usage : twdecode [OPTION]... [LECTURE]...
        twdecode --encoder FORMAT|N [--code-systeme X] --numero-carte Y

Vérifie, décode et encode des lectures de cartes : une lecture par argument,
ou une par ligne sur l'entrée standard quand aucune lecture n'est donnée.

Formes d'une lecture Wiegand :
  26.0.0.128.235.136.189       sept octets comme dans la fenêtre : l'octet 1 est
                               la longueur N (1 à 48), les octets 2 à 7 portent
                               la trame, l'octet 7 en premier, calée à gauche
  26:2F623AE                   longueur:valeur hexadécimale, dernier bit émis en
                               bit de poids faible (0x permis après « : »)
  0b10111101100010001110101110 les bits, premier bit émis en premier
Les lignes vides et celles qui commencent par « # » sont ignorées.

Options :
  --partage SC/ID      bits du code système et du numéro de carte (8/16) ;
                       par défaut (N - 2)/2 et le reste, bits de parité exclus
  --magnetique         lectures de piste magnétique (sept octets)
  --encoder FORMAT|N   encode une carte au format donné (H10301, H10306,
                       C1000-35, H10302, H10304), ou en N bits avec la
                       parité standard et le partage par défaut ou --partage
  --code-systeme X     code système à encoder
  --numero-carte Y     numéro de carte à encoder
  --format F           texte (défaut), tsv (une ligne d'en-tête, une ligne
                       par lecture) ou json (un objet par ligne)
  -f, --fichier F      lit les lectures du fichier F (« - » : entrée
                       standard) ; les erreurs nomment le fichier et la ligne
  -h, --help           affiche cette aide
      --version        affiche la version

Parité standard (N >= 3) : bit 1 pair sur les ⌈(N-2)/2⌉ premiers bits de
données, bit N impair sur les ⌈(N-2)/2⌉ derniers.

Code de sortie : 0 si toutes les lectures sont décodées, 1 si au moins une
ne l'est pas (ou si un fichier ne se lit pas), 2 pour une erreur d'usage.
La couleur n'est employée que sur un terminal et sans NO_COLOR.

Exemples :
  twdecode 26.0.0.128.235.136.189
  twdecode --partage 8/16 26:2F623AE 0b10111101100010001110101110
  twdecode --format tsv -f journal.txt > lectures.tsv
  grep -v '^$' journal.txt | twdecode --format json
  twdecode --encoder H10301 --code-systeme 123 --numero-carte 4567
  twdecode --encoder 26 --partage 8/16 --code-systeme 123 --numero-carte 4567
  twdecode --magnetique 67.33.9.135.101.67.33
)";
}

std::string_view VersionText() {
    // The macro must expand to a string literal, which the compiler joins to its neighbours; the
    // space before it keeps it from being read as a literal suffix.
    return "twdecode " TW_PROJECT_VERSION "\n";
}

} // namespace twdecode
