#include "input/ReadParser.h"

#include "input/LogSearch.h"
#include "input/forms/BareHexForm.h"
#include "input/forms/BitsForm.h"
#include "input/forms/Characters.h"
#include "input/forms/DecimalForm.h"
#include "input/forms/LengthHexForm.h"
#include "input/forms/Numbers.h"
#include "input/forms/SevenBytesForm.h"
#include "output/Utf8Text.h"

namespace twdecode {

namespace {

using namespace forms;

// What one look at a line tells: where a comment starts (a '#' after a
// blank: 26:2F623AE   # porte du hall), and whether the read holds a colon
// or the separators of seven bytes.
struct LineShape {
    std::size_t comment = std::string_view::npos;
    bool colon = false;
    bool separators = false;
};

LineShape ShapeOf(std::string_view text) {
    LineShape shape;
    unsigned char seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char kind = ClassOf(text[i]);
        if ((kind & Hash) != 0 && i > 0 && IsBlank(text[i - 1])) {
            shape.comment = i;
            // The blanks before the comment are not separators.
            seen = 0;
            for (const char c : Trimmed(text.substr(0, i))) {
                seen |= ClassOf(c);
            }
            break;
        }
        seen |= kind;
    }
    shape.colon = (seen & Colon) != 0;
    shape.separators = (seen & ByteSeparator) != 0;
    return shape;
}

// Reader tools print a 37-bit frame as plain hex, which may start with 0B
// (0B10484030, 0BD1A99C28): hex when it is not all bits and either B is a
// capital or a letter follows. A slip in a string of bits (0b1011012) stays a
// fault of the bits.
bool IsHexStartingWithB(std::string_view text) {
    const std::string_view rest = text.substr(2);
    const bool allBits = OnlyBits(rest);
    return !allBits && ParseHexDigits(text).valid && (text[1] == 'B' || LooksLikeBareHex(rest));
}

// Which form a read is written in, told by its first characters and its
// separators, then read by that form.
bool Recognise(std::string_view text, const LineShape& shape, const ReadSettings& settings,
               CardRead& read, std::string& fault) {
    if (settings.job == Job::Magnetic) {
        if (!shape.separators) {
            fault = "une lecture magnétique s'écrit en sept octets : 67.33.9.135.101.67.33";
            return false;
        }
        return ParseSevenBytes(text, settings.job, read, fault);
    }
    if (settings.decimal && AllDigits(text)) {
        return ParseDecimalRead(text, *settings.decimal, *settings.catalogue, read, fault);
    }
    if (HasBitsPrefix(text) && !IsHexStartingWithB(text)) {
        return ParseBits(text, read, fault);
    }
    if (shape.colon) {
        return ParseLengthHex(text, read, fault);
    }
    if (shape.separators) {
        return ParseSevenBytes(text, settings.job, read, fault);
    }
    if (LooksLikeBareHex(text)) {
        return ParseBareHex(text, *settings.catalogue, read, fault);
    }
    if (AllDigits(text)) {
        fault = Quoted(text) +
                " : nombre décimal ; d'un lecteur clavier, lisez-le avec "
                "--decimal N (N bits) ou --decimal 3+5 ; en hexadécimal, écrivez 0x" +
                std::string(text);
        return false;
    }
    fault = Quoted(text) + " : forme inconnue ; attendu sept octets (26.0.0.128.235.136.189), "
                           "longueur:hex (26:2F623AE), hex (2F623AE) ou 0b suivi des bits";
    return false;
}

void Reset(CardRead& read) {
    read.others.Clear();
    read.builtFor.reset();
    read.bitsAfterFrame = false;
    read.parityComputed = false;
    read.contextBefore = {};
    read.contextAfter = {};
}

} // namespace

ReadSettings ReadSettingsOf(const Options& options) {
    return {options.job, options.searchLines, options.decimal,
            &decoding::FormatCatalogue::BuiltIn()};
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && IsBlank(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

LineKind ParseLine(std::string_view line, const ReadSettings& settings, CardRead& read,
                   std::string& fault) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == '#') {
        return LineKind::Skipped;
    }
    Reset(read);
    LineKind kind = LineKind::Read;
    if (settings.searchLines && settings.job == Job::Wiegand) {
        kind = SearchLine(text, *settings.catalogue, read, fault);
    } else {
        const LineShape shape = ShapeOf(text);
        read.input = text;
        if (shape.comment != std::string_view::npos) {
            read.input = Trimmed(text.substr(0, shape.comment));
            read.contextAfter = Trimmed(text.substr(shape.comment + 1));
        }
        kind = Recognise(read.input, shape, settings, read, fault) ? LineKind::Read
                                                                   : LineKind::Invalid;
    }
    if (kind == LineKind::Read && read.form != ReadForm::SevenBytes) {
        read.bytes = read.frame.length <= decoding::LargestFrameLength
                         ? decoding::SevenBytesOf(read.frame)
                         : decoding::SevenBytes{};
    }
    return kind;
}

} // namespace twdecode
