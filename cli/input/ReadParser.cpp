#include "input/ReadParser.h"

#include "decoding/frames/Wording.h"
#include "input/LogSearch.h"
#include "input/ReadFormTable.h"
#include "input/ToolLine.h"
#include "input/forms/Characters.h"
#include "input/forms/Numbers.h"
#include "input/forms/SevenBytesForm.h"
#include "input/forms/TextShape.h"
#include "text/Utf8Text.h"

namespace twdecode {

namespace {

using namespace forms;

bool ParseMagnetic(const TextShape& shape, CardRead& read, std::string& fault) {
    if ((shape.Seen() & ByteSeparator) == 0) {
        fault = "une lecture magnétique s'écrit en sept octets : 67.33.9.135.101.67.33";
        return false;
    }
    return ParseSevenBytes(shape.text, Job::Magnetic, read, FaultText(fault));
}

// What a line in none of the forms is taken for.
std::string Unrecognised(std::string_view text) {
    if (AllDigits(text)) {
        std::string fault = QuotedInput(text) +
                            " : nombre décimal ; d'un lecteur clavier, lisez-le avec "
                            "--decimal N (N bits) ou --decimal 3+5";
        // A number longer than the widest frame's hex cannot be one, and
        // repeating it whole would bury the message.
        if (text.size() <= static_cast<std::size_t>((decoding::WidestFrameLength + 3) / 4)) {
            fault += " ; en hexadécimal, écrivez 0x" + std::string(text);
        }
        return fault;
    }
    return QuotedInput(text) + " : forme inconnue ; attendu sept octets (26.0.0.128.235.136.189), "
                               "longueur:hex (26:2F623AE), hex (2F623AE) ou 0b suivi des bits";
}

// The first form of the table the read is written in reads it.
bool Recognise(const TextShape& shape, const ReadSettings& settings, CardRead& read,
               std::string& fault) {
    if (settings.job == Job::Magnetic) {
        return ParseMagnetic(shape, read, fault);
    }
    for (const FormEntry& entry : ReadFormTable()) {
        if (entry.writtenIn(shape, settings)) {
            return entry.parse(shape, settings, read, FaultText(fault));
        }
    }
    fault = Unrecognised(shape.text);
    return false;
}

// Hex alone of the lengths EM4100 IDs (with or without their check byte)
// and 125 kHz air frames have: their shapes tell them from a frame.
bool MayBeOtherData(const CardRead& read) {
    const std::size_t digits = read.input.size() - (HasHexPrefix(read.input) ? 2 : 0);
    return read.form == ReadForm::BareHex &&
           (digits == 10 || digits == 12 || digits == 16 || digits == 24);
}

// A tool's line first, where the length it states is the length; else the
// log search, its read then held to a length the line states.
LineKind SearchToolOrLogLine(std::string_view text, const ReadSettings& settings, CardRead& read) {
    const ToolLineReading tool = ReadToolLine(text, settings, read);
    if (tool.read) {
        return LineKind::Read;
    }
    const LineKind kind = SearchLine(text, settings, read);
    if (kind == LineKind::Read && tool.statedLength != 0) {
        HoldToStatedLength(tool.statedLength, read);
    }
    return kind;
}

// A line with words in it may be a tool's, pasted as printed: read as one
// first, before any form's fault is written. Hex alone may be data of
// another kind by its shape.
LineKind ReadPlainLine(const TextShape& shape, const ReadSettings& settings, CardRead& read,
                       std::string& fault) {
    const bool wiegand = settings.job == Job::Wiegand;
    if (wiegand && (shape.Seen() & (BlankCharacter | OtherCharacter)) != 0 &&
        ReadToolLine(shape.text, settings, read).read) {
        if (shape.hasComment && read.contextAfter.empty()) {
            read.contextAfter = shape.comment;
        }
        return LineKind::Read;
    }
    if (!Recognise(shape, settings, read, fault)) {
        // One word in no form: 2F623AE:26, a key, ten decimal digits.
        return wiegand && ReadToolLine(shape.text, settings, read).read ? LineKind::Read
                                                                        : LineKind::Invalid;
    }
    if (wiegand && MayBeOtherData(read)) {
        ReadToolLine(shape.text, settings, read).read || Recognise(shape, settings, read, fault);
    }
    return LineKind::Read;
}

} // namespace

ReadSettings ReadSettingsOf(const Options& options) {
    return {options.job, options.searchLines, options.decimal,
            &decoding::FormatCatalogue::BuiltIn()};
}

LineKind ParseLine(std::string_view line, const ReadSettings& settings, CardRead& read,
                   std::string& fault) {
    const std::string_view text = decoding::Trimmed(line);
    if (text.empty() || text.front() == '#') {
        return LineKind::Skipped;
    }
    read.Reset();
    LineKind kind = LineKind::Read;
    if (settings.searchLines && settings.job == Job::Wiegand) {
        kind = SearchToolOrLogLine(text, settings, read);
    } else if (settings.job == Job::Wiegand && text.find(' ') != std::string_view::npos &&
               ReadToolLine(text, settings, read).read) {
        // Words apart: most often a tool's line, read before any shape.
        kind = LineKind::Read;
    } else {
        const TextShape shape = ShapeOfLine(text);
        read.input = shape.text;
        if (shape.hasComment) {
            read.contextAfter = shape.comment;
        }
        kind = ReadPlainLine(shape, settings, read, fault);
    }
    if (kind == LineKind::Read && read.form != ReadForm::SevenBytes) {
        read.bytes = read.frame.length <= decoding::WidestSevenByteFrame
                         ? decoding::SevenBytesOf(read.frame)
                         : decoding::SevenBytes{};
    }
    return kind;
}

} // namespace twdecode
