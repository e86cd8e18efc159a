#include "output/JsonWriter.h"

#include "output/Escaping.h"
#include "output/FormatWords.h"
#include "output/PrintedWords.h"

#include <array>

namespace twdecode {

void JsonWriter::Key(std::string_view key) {
    out_.Put(",\"");
    out_.Put(key);
    out_.Put("\":");
}

void JsonWriter::String(std::string_view text) {
    out_.Put('"');
    PutJsonEscaped(out_, text);
    out_.Put('"');
}

void JsonWriter::SourceAndLine(std::string_view source, std::uint64_t line) {
    out_.Put("{\"source\":");
    String(source);
    Key("ligne");
    out_.PutUnsigned(line);
}

void JsonWriter::Origin(const ReadOrigin& origin) {
    SourceAndLine(origin.source, origin.line);
    Key("entree");
    String(origin.input);
}

void JsonWriter::Verdict(bool applies, const decoding::ParityVerdict& verdict, bool computed) {
    Key("parite");
    if (!applies) {
        out_.Put("null");
    } else if (computed) {
        out_.Put("\"calculee\"");
    } else {
        out_.Put(verdict.Correct() ? "\"correcte\"" : "\"incorrecte\"");
    }
    Key("bits_faux");
    out_.Put('[');
    PutWrongBits(out_, verdict);
    out_.Put(']');
}

void JsonWriter::QuotedSevenBytes(const decoding::SevenBytes& bytes) {
    out_.Put('"');
    out_.PutSevenBytes(bytes);
    out_.Put('"');
}

// The frame's length and its three written forms, the same for a decoded read
// and an encoded card.
void JsonWriter::FrameForms(const decoding::Frame& frame, const decoding::SevenBytes& bytes) {
    LengthBitsAndHex(frame);
    Key("octets");
    // A frame of more than 48 bits has no seven bytes.
    if (frame.length > decoding::WidestSevenByteFrame) {
        out_.Put("null");
    } else {
        QuotedSevenBytes(bytes);
    }
}

void JsonWriter::LengthBitsAndHex(const decoding::Frame& frame) {
    Key("longueur");
    out_.PutUnsigned(static_cast<std::uint64_t>(frame.length));
    Key("bits");
    out_.Put('"');
    out_.PutBits(frame);
    out_.Put('"');
    Key("hex");
    out_.Put('"');
    out_.PutHex(frame);
    out_.Put('"');
}

void JsonWriter::UnsignedOrNull(bool present, std::uint64_t value) {
    if (present) {
        out_.PutUnsigned(value);
    } else {
        out_.Put("null");
    }
}

void JsonWriter::Wiegand(const ReadOrigin& origin, const WiegandReport& report) {
    Origin(origin);
    FrameForms(report.frame, report.bytes);
    Key("partage");
    out_.Put('"');
    out_.PutUnsigned(static_cast<std::uint64_t>(report.split.NBSC));
    out_.Put('/');
    out_.PutUnsigned(static_cast<std::uint64_t>(report.split.NBID));
    out_.Put('"');
    Key("code_systeme");
    out_.PutUnsigned(report.fields.systemCode);
    Key("numero_carte");
    out_.PutUnsigned(report.fields.cardNumber);
    Verdict(report.parityApplies, report.parity, report.parityComputed);
    Key("formats");
    out_.Put('[');
    const decoding::RankedReadings& ranked = report.readings.ranked;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        out_.Put(i > 0 ? "," : "");
        FormatReading(report, ranked[i], i + 1);
    }
    out_.Put(']');
    ReadNotes(origin, report);
    Keypad(report);
    if (report.printed) {
        Printed(report);
    }
    out_.Put("}\n");
}

// The number printed on the card: as typed, the state of the match
// ("format", "donnees", "defaut", "aucun"), every reading that gives it,
// and, when none does, the runs of frame positions that hold the card
// number's bits and the formats that give it with a failing check.
void JsonWriter::Printed(const WiegandReport& report) {
    const PrintedReport& printed = *report.printed;
    Key("imprime");
    out_.Put("{\"texte\":");
    String(printed.text);
    Key("statut");
    out_.Put('"');
    out_.Put(PrintedStatus(printed.match));
    out_.Put('"');
    Key("lectures");
    out_.Put('[');
    for (const decoding::PrintedReading& reading : printed.match.readings) {
        out_.Put(&reading == printed.match.readings.data() ? "" : ",");
        PrintedReading(report, reading);
    }
    out_.Put(']');
    Key("bits_numero");
    out_.Put('[');
    for (const decoding::PositionSpan& span : printed.match.numberBits) {
        out_.Put(&span == printed.match.numberBits.data() ? "[" : ",[");
        out_.PutUnsigned(static_cast<std::uint64_t>(span.first));
        out_.Put(',');
        out_.PutUnsigned(static_cast<std::uint64_t>(span.last));
        out_.Put(']');
    }
    out_.Put(']');
    // Format names are plain ASCII: no escaping to do.
    Key("formats_incorrects");
    out_.Put('[');
    const std::vector<std::size_t>& failing = printed.match.failingFormats;
    for (std::size_t i = 0; i < failing.size(); ++i) {
        out_.Put(i == 0 ? "\"" : ",\"");
        out_.Put(report.catalogue->Format(failing[i]).name);
        out_.Put('"');
    }
    out_.Put("]}");
}

// One reading: the fault it goes through (null as read) and how many bits
// for bits lost or added, the format (null for the data bits as one number,
// then their count), the fields, and the frame the card sent.
void JsonWriter::PrintedReading(const WiegandReport& report,
                                const decoding::PrintedReading& reading) {
    out_.Put("{\"defaut\":");
    if (reading.fault) {
        out_.Put('"');
        out_.Put(decoding::FaultKey(reading.fault->fault));
        out_.Put('"');
        if (reading.fault->bits > 0) {
            Key("defaut_bits");
            out_.PutUnsigned(static_cast<std::uint64_t>(reading.fault->bits));
        }
    } else {
        out_.Put("null");
    }
    Key("format");
    if (reading.format) {
        String(report.catalogue->Format(*reading.format).name);
    } else {
        out_.Put("null");
        Key("bits_donnees");
        out_.PutUnsigned(static_cast<std::uint64_t>(reading.DataBits()));
    }
    Key("code_site");
    UnsignedOrNull(reading.siteCode.has_value(), reading.siteCode.value_or(0));
    Key("numero_carte");
    out_.PutUnsigned(reading.cardNumber);
    Key("trame");
    out_.Put('"');
    out_.PutUnsigned(static_cast<std::uint64_t>(reading.sent.length));
    out_.Put(':');
    out_.PutHex(reading.sent);
    out_.Put("\"}");
}

// Present only when the frame has something to say as a keypad's: the key
// of a 4- or 8-bit frame (null when it is none) and its check; the PIN a
// 26-bit frame may be.
void JsonWriter::Keypad(const WiegandReport& report) {
    if (report.key) {
        const decoding::KeyReading& key = *report.key;
        Key("touche");
        if (const std::optional<char> pressed = key.Key()) {
            out_.Put('"');
            out_.Put(*pressed);
            out_.Put('"');
        } else {
            out_.Put("null");
        }
        Key("touche_controle");
        out_.Put('"');
        out_.Put(KeyCheckName(key));
        out_.Put('"');
        Key("touche_bits_faux");
        out_.Put('[');
        PutWrongComplement(out_, key);
        out_.Put(']');
    }
    if (!report.pin.Any()) {
        return;
    }
    Key("pin_possible");
    out_.Put('{');
    const char* separator = "";
    if (report.pin.BinaryIsReaderError()) {
        out_.Put("\"binaire\":null,\"erreur_lecteur\":true");
        separator = ",";
    } else if (report.pin.binary) {
        out_.Put("\"binaire\":\"");
        out_.PutUnsigned(*report.pin.binary);
        out_.Put('"');
        separator = ",";
    }
    if (report.pin.bcdCount > 0) {
        out_.Put(separator);
        out_.Put("\"bcd\":\"");
        out_.Put(report.pin.Bcd());
        out_.Put('"');
    }
    out_.Put('}');
}

void JsonWriter::Pin(const GatheredPin& pin) {
    SourceAndLine(pin.source, pin.lastLine);
    Key("code_pin");
    String(pin.keys);
    Key("premiere_ligne");
    out_.PutUnsigned(pin.firstLine);
    Key("fin");
    out_.Put('"');
    out_.Put(PinEndName(pin.end));
    out_.Put("\"}\n");
}

namespace {

// The JSON keys of a format's fields, in FieldKind order.
constexpr std::array<std::string_view, decoding::FieldKindCount> FieldKeys = {
    "code_site", "numero_carte", "niveau", "oem"};

} // namespace

// One candidate: its rank, its group, the mark of the probable (or possible)
// format, the fields the format has and the frame positions found wrong.
void JsonWriter::FormatReading(const WiegandReport& report, const decoding::FormatReading& reading,
                               std::size_t rank) {
    const decoding::FormatDefinition& format = report.FormatOf(reading);
    out_.Put("{\"format\":");
    String(format.name);
    Key("rang");
    out_.PutUnsigned(rank);
    Key("groupe");
    out_.Put('"');
    out_.Put(GroupName(reading.verdict));
    out_.Put('"');
    if (&reading == report.readings.Probable()) {
        Key("probable");
        out_.Put("true");
        // Format names are plain ASCII: no escaping to do.
        if (report.readings.TwinsOfProbable() > 0) {
            Key("indiscernable_de");
            out_.Put("[\"");
            PutTwinsOfProbable(out_, *report.catalogue, report.readings, "\",\"", "\",\"");
            out_.Put("\"]");
        }
    } else if (&reading == report.readings.Possible()) {
        Key("possible");
        out_.Put("true");
    }
    for (const decoding::FieldKind kind : decoding::AllFieldKinds) {
        if (format.Field(kind).Present()) {
            Key(FieldKeys[static_cast<std::size_t>(kind)]);
            const auto& value = reading.Field(kind);
            UnsignedOrNull(value.has_value(), value.value_or(0));
        }
    }
    Key("bits_faux");
    out_.Put('[');
    out_.Commit(pieces::Positions(
        out_.Reserve(64 * 3), WrongPositions(format, reading, report.frame), report.frame.length));
    out_.Put("]}");
}

// What the read itself says, present only when there is something to say:
// bits after the frame that were ignored, the rest of its line, and the
// format a computed frame was built for.
void JsonWriter::ReadNotes(const ReadOrigin& origin, const WiegandReport& report) {
    if (report.bitsAfterFrame) {
        Key("bits_apres_trame");
        out_.Put("\"ignores\"");
    }
    if (report.builtFor) {
        Key("calculee_pour");
        String(report.catalogue->Format(*report.builtFor).name);
    }
    if (origin.HasContext()) {
        Key("contexte");
        out_.Put('"');
        PutJsonEscaped(out_, origin.contextBefore);
        if (!origin.contextBefore.empty() && !origin.contextAfter.empty()) {
            out_.Put(ContextGap);
        }
        PutJsonEscaped(out_, origin.contextAfter);
        out_.Put('"');
    }
}

void JsonWriter::Magnetic(const ReadOrigin& origin, const MagneticReport& report) {
    Origin(origin);
    Key("octets");
    QuotedSevenBytes(report.bytes);
    Key("piste");
    String(report.Content());
    Key("caracteres");
    String(report.Characters());
    out_.Put("}\n");
}

void JsonWriter::Encoded(const EncodedCard& card) {
    using decoding::FieldKind;
    const auto value = [&](std::string_view key, FieldKind kind) {
        const auto& field = card.fields[static_cast<std::size_t>(kind)];
        Key(key);
        UnsignedOrNull(field.has_value(), field.value_or(0));
    };
    out_.Put("{\"format\":");
    String(card.format);
    // code_systeme: the first field, whatever its name, as it always was.
    value("code_systeme", FieldKind::SiteCode);
    value("numero_carte", FieldKind::CardNumber);
    LengthBitsAndHex(card.frame);
    // The window's seven bytes hold 48 frame bits at most.
    Key("octets");
    if (card.frame.length <= decoding::WidestSevenByteFrame) {
        QuotedSevenBytes(decoding::SevenBytesOf(card.frame));
    } else {
        out_.Put("null");
    }
    if (card.standardParity) {
        Key("code_site");
        out_.Put("null");
    } else {
        value("code_site", FieldKind::SiteCode);
    }
    value("niveau", FieldKind::IssueLevel);
    value("oem", FieldKind::OemCode);
    if (card.key) {
        Key("touche");
        out_.Put('"');
        out_.Put(*card.key);
        out_.Put('"');
    }
    if (!card.pin.empty()) {
        Key("pin");
        String(card.pin);
        Key("pin_codage");
        String(card.pinCoding);
    }
    out_.Put("}\n");
}

} // namespace twdecode
