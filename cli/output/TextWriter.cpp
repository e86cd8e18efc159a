#include "output/TextWriter.h"

#include "decoding/keypad/KeypadWords.h"
#include "output/Escaping.h"
#include "output/FormatWords.h"
#include "output/OtherDataWords.h"
#include "output/PrintedWords.h"
#include "output/TextLabel.h"

namespace twdecode {

namespace {

constexpr std::string_view Bold = "\033[1m";
constexpr std::string_view Green = "\033[32m";
constexpr std::string_view Red = "\033[1;31m";
constexpr std::string_view Plain = "\033[0m";

} // namespace

void TextWriter::Style(std::string_view escape) {
    if (colour_) {
        out_.Put(escape);
    }
}

void TextWriter::Heading(const ReadOrigin& origin) {
    if (!first_) {
        out_.Put('\n');
    }
    first_ = false;
    Style(Bold);
    PutTextEscaped(out_, origin.source);
    out_.Put(':');
    out_.PutUnsigned(origin.line);
    out_.Put("  ");
    PutTextEscaped(out_, origin.input);
    Style(Plain);
    out_.Put('\n');
    if (origin.HasContext()) {
        Label("Contexte");
        PutTextEscaped(out_, origin.contextBefore);
        if (!origin.contextBefore.empty() && !origin.contextAfter.empty()) {
            out_.Put(ContextGap);
        }
        PutTextEscaped(out_, origin.contextAfter);
        out_.Put('\n');
    }
}

void TextWriter::Label(std::string_view label) {
    PutLabel(out_, label);
}

void TextWriter::Verdict(const decoding::ParityVerdict& verdict) {
    Style(verdict.Correct() ? Green : Red);
    PutVerdict(out_, verdict);
    Style(Plain);
}

// "1 bit", "26 bits".
void TextWriter::Count(std::int32_t bits) {
    out_.PutUnsigned(static_cast<std::uint64_t>(bits));
    out_.Put(bits < 2 ? " bit" : " bits");
}

void TextWriter::HexForm(const decoding::Frame& frame) {
    out_.PutUnsigned(static_cast<std::uint64_t>(frame.length));
    out_.Put(':');
    out_.PutHex(frame);
}

void TextWriter::BitsForm(const decoding::Frame& frame) {
    out_.Put("0b");
    out_.PutBits(frame);
}

// A format's fields and verdict, the verdict in colour: green when its
// checks pass, red when one fails.
void TextWriter::FormatLine(const WiegandReport& report, const decoding::FormatReading& reading) {
    const decoding::FormatDefinition& format = report.FormatOf(reading);
    PutFormatFields(out_, format, reading);
    out_.Put(", ");
    Style(reading.verdict == decoding::Verdict::ChecksPass   ? Green
          : reading.verdict == decoding::Verdict::ChecksFail ? Red
                                                             : Plain);
    PutFormatVerdict(out_, format, reading, report.frame.length);
    Style(Plain);
    // Only the probable format has twins: other formats that pass with the
    // same checks, which the frame cannot tell from it.
    if (&reading == report.readings.Probable() && report.readings.TwinsOfProbable() > 0) {
        out_.Put(", indiscernable de ");
        PutTwinsOfProbable(out_, *report.catalogue, report.readings, ", ", " et ");
    }
    out_.Put('\n');
}

// What the read most likely is, before anything else: the probable format,
// or a possible one of which nothing could be checked, or none.
void TextWriter::Likeliest(const WiegandReport& report) {
    const decoding::FrameReadings& readings = report.readings;
    if (const decoding::FormatReading* likeliest = report.Likeliest()) {
        Label(readings.Probable() != nullptr ? "Format probable" : "Format possible");
        Style(Bold);
        out_.Put(report.FormatOf(*likeliest).name);
        Style(Plain);
        out_.Put(" — ");
        FormatLine(report, *likeliest);
        return;
    }
    Label("Format probable");
    if (readings.ranked.empty()) {
        out_.Put("aucun format connu de ");
        Count(report.frame.length);
    } else if (readings.ranked.size() == 1) {
        // The only format of the length, or the one of --format-carte.
        out_.Put("aucun : ");
        out_.Put(report.FormatOf(readings.ranked.front()).name);
        out_.Put(" n'a pas tous ses contrôles corrects");
    } else {
        out_.Put("aucun : aucun format de ");
        Count(report.frame.length);
        out_.Put(" n'a tous ses contrôles corrects");
    }
    out_.Put('\n');
}

void TextWriter::Wiegand(const ReadOrigin& origin, const WiegandReport& report) {
    Heading(origin);
    PutOtherDataLine(out_, report.other);
    if (report.builtFor) {
        // A keyboard reader's number stands for a card in several formats:
        // this frame is the card in one of them.
        Label("Trame calculée pour");
        out_.Put(report.catalogue->Format(*report.builtFor).name);
        out_.Put('\n');
    }
    Likeliest(report);
    if (report.key) {
        KeyLine(*report.key);
    }
    if (report.printed) {
        PutPrintedLines(out_, *report.catalogue, *report.printed);
    }
    Label("Longueur");
    Count(report.frame.length);
    out_.Put('\n');
    Label("Bits");
    BitsForm(report.frame);
    out_.Put('\n');
    Label("Hexadécimal");
    HexForm(report.frame);
    out_.Put('\n');
    Label("Sept octets");
    if (report.HasSevenBytes()) {
        out_.PutSevenBytes(report.bytes);
    } else {
        out_.Put("sans objet (plus de 48 bits)");
    }
    out_.Put('\n');
    if (report.bitsAfterFrame) {
        out_.Put("  Bits après la trame ignorés\n");
    }
    Label("Partage");
    out_.PutUnsigned(static_cast<std::uint64_t>(report.split.NBSC));
    out_.Put('/');
    out_.PutUnsigned(static_cast<std::uint64_t>(report.split.NBID));
    out_.Put('\n');
    Label("Code système");
    out_.PutUnsigned(report.fields.systemCode);
    out_.Put('\n');
    Label("Numéro de carte");
    out_.PutUnsigned(report.fields.cardNumber);
    out_.Put('\n');
    Label("Parité standard");
    if (report.parityComputed) {
        out_.Put("calculée");
    } else if (report.parityApplies) {
        Verdict(report.parity);
    } else {
        out_.Put("sans objet (moins de 3 bits)");
    }
    out_.Put('\n');
    // The other formats of the length, in rank order.
    const decoding::RankedReadings& ranked = report.readings.ranked;
    for (std::size_t i = report.Likeliest() != nullptr ? 1 : 0; i < ranked.size(); ++i) {
        Label(report.FormatOf(ranked[i]).name);
        FormatLine(report, ranked[i]);
    }
    if (report.pin.Any()) {
        PinLines(report.pin);
    }
}

// A key frame's key, green when it is one, red when its check fails.
void TextWriter::KeyLine(const decoding::KeyReading& key) {
    keypadText_.clear();
    decoding::AppendKeyText(keypadText_, key);
    Label("Touche de clavier");
    Style(key.Key() ? Green : Red);
    out_.Put(keypadText_);
    Style(Plain);
    out_.Put('\n');
}

// After the card formats, which a PIN never displaces: what the frame says
// as a PIN, in binary and in BCD.
void TextWriter::PinLines(const decoding::PinReading& pin) {
    if (pin.binary) {
        keypadText_.clear();
        decoding::AppendBinaryPinText(keypadText_, pin);
        Label("Code PIN possible");
        out_.Put(keypadText_);
        out_.Put('\n');
    }
    if (pin.bcdCount > 0) {
        keypadText_.clear();
        decoding::AppendBcdPinText(keypadText_, pin);
        Label("Code PIN possible");
        out_.Put(keypadText_);
        out_.Put('\n');
    }
}

void TextWriter::Pin(const GatheredPin& pin) {
    // Headed as a read is, at the line of its last key.
    keypadText_.assign("Code PIN ").append(pin.keys);
    Heading(ReadOrigin(pin.source, pin.lastLine, keypadText_));
    Label("Touches");
    if (pin.firstLine == pin.lastLine) {
        out_.Put(pin.source == "argument" ? "argument " : "ligne ");
    } else {
        out_.Put(pin.source == "argument" ? "arguments " : "lignes ");
        out_.PutUnsigned(pin.firstLine);
        out_.Put(" à ");
    }
    out_.PutUnsigned(pin.lastLine);
    out_.Put('\n');
    Label("Fin");
    out_.Put(PinEndWords(pin.end));
    if (pin.end == PinEnd::Pause) {
        PutSeconds(out_, pin.pauseMilliseconds);
        out_.Put(" s");
    }
    out_.Put('\n');
}

void TextWriter::Magnetic(const ReadOrigin& origin, const MagneticReport& report) {
    Heading(origin);
    Label("Contenu de la piste");
    out_.Put(report.Content());
    out_.Put('\n');
    Label("Caractères");
    out_.Put(report.Characters());
    out_.Put('\n');
}

void TextWriter::Encoded(const EncodedCard& card) {
    // --encoder tous: one block per card, apart as the reads' are.
    if (!first_) {
        out_.Put('\n');
    }
    first_ = false;
    Style(Bold);
    EncodedHeading(card);
    Style(Plain);
    out_.Put('\n');
    Label("Sept octets");
    if (card.frame.length <= decoding::WidestSevenByteFrame) {
        out_.PutSevenBytes(decoding::SevenBytesOf(card.frame));
    } else {
        // The window's seven bytes hold 48 frame bits at most.
        out_.Put("sans objet (plus de 48 bits)");
    }
    out_.Put('\n');
    Label("Hexadécimal");
    HexForm(card.frame);
    out_.Put('\n');
    Label("Bits");
    BitsForm(card.frame);
    out_.Put('\n');
}

// What the card stands for: a keypad's key or PIN, or a format's fields.
void TextWriter::EncodedHeading(const EncodedCard& card) {
    if (card.key) {
        out_.Put("Touche de clavier ");
        out_.Put(*card.key);
        out_.Put(card.frame.length == decoding::LongKeyLength ? " (trame de 8 bits)"
                                                              : " (trame de 4 bits)");
        return;
    }
    if (!card.pin.empty()) {
        out_.Put("Code PIN ");
        out_.Put(card.pin);
        out_.Put(card.pinCoding == "BCD" ? " (BCD)" : " (binaire, code site 0)");
        return;
    }
    out_.Put(card.format);
    out_.Put(" : ");
    bool first = true;
    for (const decoding::FieldKind kind : decoding::AllFieldKinds) {
        const std::optional<std::uint64_t>& value = card.fields[static_cast<std::size_t>(kind)];
        if (!value) {
            continue;
        }
        out_.Put(first ? "" : ", ");
        first = false;
        const bool systemCode = card.standardParity && kind == decoding::FieldKind::SiteCode;
        out_.Put(systemCode ? std::string_view("code système") : decoding::FieldLabel(kind));
        out_.Put(' ');
        out_.PutUnsigned(*value);
    }
}

} // namespace twdecode
