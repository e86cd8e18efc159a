#pragma once

#include "decoding/frames/Frame.h"
#include "decoding/printed/PrintedMatch.h"
#include "decoding/printed/PrintedNumber.h"
#include "options/Job.h"
#include "options/OutputFormat.h"
#include "wire/WireLimits.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace twdecode {

// One place reads come from, in the order of the command line: a read written
// as an argument, or a file of reads ("-" is standard input).
struct CommandInput {
    enum class Kind { Read, File };
    Kind kind = Kind::Read;
    std::string_view text;
    std::uint64_t argumentNumber = 0; // for reads: 1 for the first read argument
};

// --partage: both counts (8/16), or only the system code's (8), the card
// number then taking the rest of each read's data bits.
struct SplitChoice {
    std::int32_t NBSC = 0;
    std::optional<std::int32_t> NBID;
};

// --decimal: how a keyboard reader's decimal number is read. `length` N: the
// number is the N - 2 data bits of an N-bit frame (--decimal 26). Otherwise
// the 8-digit form facility x 100000 + card number (--decimal 3+5).
struct DecimalReading {
    std::int32_t length = 0;
    bool facilityAndCard = false;
};

struct Options {
    bool help = false;
    bool version = false;
    Job job = Job::Wiegand; // --magnetique, --encoder, --liste-formats choose another
    OutputFormat format = OutputFormat::Text;
    std::optional<SplitChoice> split;

    // Reading.
    bool searchLines = false;                   // --chercher: a read inside each log line
    std::optional<DecimalReading> decimal;      // --decimal
    std::optional<std::string_view> onlyFormat; // --format-carte NOM
    bool allFormats = false; // --tous-formats: one TSV line per read and candidate
    bool verify = false;     // --verifier
    bool errorsOnly = false; // --erreurs-seulement
    std::vector<std::string_view> formatFiles; // --formats FICHIER, in order
    // --imprime TEXTE: the number printed on the card, and the text as typed.
    // A text that is no decimal number (hex bytes, an EM4100 ID) has only its
    // other readings: `printed` then holds its hex value.
    std::optional<decoding::PrintedNumber> printed;
    decoding::PrintedContext printedContext;
    std::string_view printedText;
    // --pause-clavier: how long after a key a line without one ends the PIN.
    std::int64_t keypadPauseMilliseconds = 5000;
    // Captures: --d0, --d1, --inverser, --fin-de-trame, --duree-impulsion,
    // --intervalle..
    WireSettings wire;
    std::optional<std::string_view> drawing; // --dessin FICHIER.svg
    bool track2 = false;                     // --piste2: reads are the bits of a magnetic track 2

    // Encoding: the target is a format name, a length, or "tous".
    std::optional<std::string_view> encodeTarget;
    // --code-systeme, --code-site: the facility code (code site) of a format;
    // for the standard parity, whose generic split has no facility, the
    // system code (code système) of that split. Both are the first field.
    std::optional<std::string_view> facility;
    std::string_view facilityOption = "--code-systeme"; // as typed, for the messages
    std::optional<std::string_view> cardNumber;
    std::optional<std::string_view> issueLevel; // --niveau
    std::optional<std::string_view> oem;        // --oem
    // Keypads: --encoder touche --touche K [--bits 4|8], --encoder pin --pin
    // P [--bcd]; checked by the encoder, which names them as typed.
    std::optional<std::string_view> key;     // --touche
    std::optional<std::string_view> keyBits; // --bits
    std::optional<std::string_view> pin;     // --pin
    bool bcd = false;                        // --bcd

    // --osdp --port: a live bus, listened to at --vitesse bauds.
    std::optional<std::string_view> port;
    int baud = 9600;
    // --osdp: the reader's secure channel base key, as given (a secret:
    // never written anywhere), or the file that holds it.
    std::optional<std::string_view> osdpKey;     // --cle-osdp
    std::optional<std::string_view> osdpKeyFile; // --cle-osdp-fichier

    std::vector<CommandInput> inputs;

    // --encoder touche or pin: a keypad's frame rather than a card.
    bool EncodesKeypad() const;
};

struct ParsedOptions {
    Options options;
    std::string usageFault; // empty when the command line is sound
};

// The arguments after the program name.
ParsedOptions ParseOptions(std::span<const char* const> arguments);

} // namespace twdecode
