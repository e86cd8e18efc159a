#include "output/JsonWriter.h"

#include "output/CardFields.h"
#include "output/Escaping.h"
#include "output/FailingCheckWords.h"
#include "output/FormatWords.h"
#include "output/PacketReadFields.h"
#include "output/PrintedWords.h"
#include "output/WiegandFields.h"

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

void JsonWriter::UnsignedOrNull(bool present, std::uint64_t value) {
    if (present) {
        out_.PutUnsigned(value);
    } else {
        out_.Put("null");
    }
}

// The values of one object's keys, as JSON spells them.
class JsonWriter::Values {
public:
    // `first`: its keys open the object, else they follow keys written before.
    explicit Values(JsonWriter& writer, bool first = true)
        : writer_(writer), out_(writer.out_), first_(first) {}

    void Key(std::string_view key) {
        out_.Put(first_ ? "{\"" : ",\"");
        first_ = false;
        out_.Put(key);
        out_.Put("\":");
    }
    void Null() { out_.Put("null"); }
    void True() { out_.Put("true"); }
    void YesNo(bool yes) { out_.Put(yes ? "true" : "false"); }
    void OriginText(std::string_view text) { writer_.String(text); }
    void Number(std::uint64_t value) { out_.PutUnsigned(value); }
    void NumberOrNull(const std::optional<std::uint64_t>& value) {
        writer_.UnsignedOrNull(value.has_value(), value.value_or(0));
    }
    void Word(std::string_view word) {
        out_.Put('"');
        out_.Put(word);
        out_.Put('"');
    }
    void CharOrNull(std::optional<char> c) {
        if (c) {
            Word(std::string_view(&*c, 1));
        } else {
            Null();
        }
    }
    template <typename Write> void Piece(Write write) {
        out_.Put('"');
        out_.Commit(write(out_.Reserve(LongestPiece)));
        out_.Put('"');
    }
    template <typename Write> void Numbers(Write write) {
        out_.Put('[');
        out_.Commit(write(out_.Reserve(LongestPiece)));
        out_.Put(']');
    }
    void FormatName(std::string_view name) { writer_.String(name); }
    void Name(std::string_view name) { writer_.String(name); }
    void Texts(const std::vector<std::string>& texts) {
        out_.Put('[');
        for (std::size_t i = 0; i < texts.size(); ++i) {
            out_.Put(i == 0 ? "" : ",");
            writer_.String(texts[i]);
        }
        out_.Put(']');
    }
    void Context(std::string_view before, std::string_view after) {
        out_.Put('"');
        PutJsonEscaped(out_, before);
        if (!before.empty() && !after.empty()) {
            out_.Put(ContextGap);
        }
        PutJsonEscaped(out_, after);
        out_.Put('"');
    }
    // Format names are plain ASCII: no escaping to do.
    void Twins(const WiegandReport& report) {
        out_.Put("[\"");
        PutTwinsOfProbable(out_, *report.catalogue, report.readings, "\",\"", "\",\"");
        out_.Put("\"]");
    }
    void FailingChecks(const decoding::FormatDefinition& format,
                       const decoding::FormatReading& reading, const decoding::Frame& frame) {
        PutFailingChecksJson(out_, format, reading, frame);
    }
    void Candidates(const WiegandReport& report) {
        out_.Put('[');
        const decoding::RankedReadings& ranked = report.readings.ranked;
        WiegandRow row;
        row.report = &report;
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            out_.Put(i > 0 ? "," : "");
            row.SetCandidate(&ranked[i], i + 1);
            writer_.Object<WiegandFields, FieldScope::Candidate>(row);
        }
        out_.Put(']');
    }
    // The binary PIN, null for none or the reader's error value, which
    // erreur_lecteur names; the BCD digits as typed, leading zeros kept.
    void PinObject(const decoding::PinReading& pin) {
        out_.Put("{\"binaire\":");
        writer_.UnsignedOrNull(pin.binary && !pin.BinaryIsReaderError(), pin.binary.value_or(0));
        out_.Put(pin.BinaryIsReaderError() ? ",\"erreur_lecteur\":true"
                                           : ",\"erreur_lecteur\":false");
        if (pin.bcdCount > 0) {
            out_.Put(",\"bcd\":\"");
            out_.Put(pin.Bcd());
            out_.Put('"');
        }
        out_.Put('}');
    }
    void Printed(const WiegandReport& report) { writer_.Printed(report); }

private:
    static constexpr std::size_t LongestPiece = 64 * 3;

    JsonWriter& writer_;
    OutputBuffer& out_;
    bool first_ = true;
};

// One object of the fields of `scope` present in the row, in key order.
template <typename Fields, FieldScope scope, typename Row> void JsonWriter::Object(const Row& row) {
    Values values(*this);
    Keys<Fields, scope>(row, values);
    out_.Put('}');
}

template <typename Fields, FieldScope scope, typename Row>
void JsonWriter::Keys(const Row& row, Values& values) {
    Fields::template ForEachJson<scope>([&](auto field) {
        using Field = decltype(field);
        if (Field::Present(row)) {
            values.Key(Field::column.json);
            Field::Write(values, row);
        } else if constexpr (Field::column.nullInJson) {
            values.Key(Field::column.json);
            values.Null();
        }
    });
}

void JsonWriter::ReadAfterOwnKeys(const WiegandRow& row) {
    if (row.report != nullptr) {
        Values values(*this, false);
        Keys<PacketReadFields, FieldScope::Read>(row, values);
    }
}

void JsonWriter::Wiegand(const ReadOrigin& origin, const WiegandReport& report) {
    Object<WiegandFields, FieldScope::Read>(WiegandRow(origin, report));
    out_.Put('\n');
}

// The number printed on the card: as typed, the state of the match
// ("format", "donnees", "defaut", "aucun"), every reading that gives it,
// and, when none does, the runs of frame positions that hold the card
// number's bits and the formats that give it with a failing check.
void JsonWriter::Printed(const WiegandReport& report) {
    const PrintedReport& printed = *report.printed;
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

void JsonWriter::Track(const ReadOrigin& origin, const TrackFacts& track) {
    Object<TrackFields, FieldScope::Read>(WiegandRow(origin, track));
    out_.Put('\n');
}

void JsonWriter::Pin(const GatheredPin& pin) {
    Object<GatheredPinFields, FieldScope::Read>(pin);
    out_.Put('\n');
}

void JsonWriter::Magnetic(const ReadOrigin& origin, const MagneticReport& report) {
    Object<MagneticFields, FieldScope::Read>(MagneticRow{origin, report});
    out_.Put('\n');
}

void JsonWriter::Encoded(const EncodedCard& card) {
    Object<EncodedFields, FieldScope::Read>(card);
    out_.Put('\n');
}

} // namespace twdecode
