#include "output/PacketTableWriter.h"

#include "output/Escaping.h"
#include "output/PacketTextWriter.h"

#include <array>
#include <string>

namespace twdecode {

namespace {

std::string HexCode(std::uint8_t code) {
    constexpr char Digits[] = "0123456789ABCDEF";
    return {Digits[code >> 4], Digits[code & 0xFU]};
}

// The read's likeliest format and its two main fields, as cells.
struct ReadCells {
    std::string_view format;
    std::string site;
    std::string card;
};

ReadCells CellsOf(const PacketReport& report) {
    ReadCells cells;
    if (report.read == nullptr) {
        return cells;
    }
    const decoding::FormatReading* reading = report.read->Likeliest();
    if (reading == nullptr) {
        return cells;
    }
    cells.format = report.read->FormatOf(*reading).name;
    if (const auto& site = reading->Field(decoding::FieldKind::SiteCode)) {
        cells.site = std::to_string(*site);
    }
    if (const auto& card = reading->Field(decoding::FieldKind::CardNumber)) {
        cells.card = std::to_string(*card);
    }
    return cells;
}

} // namespace

std::unique_ptr<PacketWriter> MakePacketWriter(OutputFormat format, OutputBuffer& out,
                                               bool colour) {
    switch (format) {
    case OutputFormat::Tsv:
        return std::make_unique<PacketTsvWriter>(out);
    case OutputFormat::Json:
        return std::make_unique<PacketJsonWriter>(out);
    case OutputFormat::Text:
    case OutputFormat::Toml:
        break;
    }
    return std::make_unique<PacketTextWriter>(out, colour);
}

PacketTsvWriter::PacketTsvWriter(OutputBuffer& out) : out_(out) {
    out_.Put(PacketColumns);
    out_.Put('\n');
}

void PacketTsvWriter::Cell(std::string_view text, bool last) {
    PutTsvEscaped(out_, text);
    out_.Put(last ? '\n' : '\t');
}

void PacketTsvWriter::Packet(const PacketReport& report) {
    const decoding::osdp::Packet& packet = *report.packet;
    const ReadCells cells = CellsOf(report);
    Cell(report.source);
    Cell(std::to_string(report.line));
    Cell(report.time);
    Cell(packet.reply ? "reponse" : "commande");
    Cell(std::to_string(packet.address));
    Cell(std::to_string(packet.sequence));
    Cell(HexCode(packet.code));
    Cell(report.name.name);
    Cell(report.name.words);
    Cell(report.words);
    Cell(report.verdict);
    Cell(packet.CheckCorrect() ? "oui" : "non");
    Cell(report.sequenceFault);
    Cell(report.readText);
    Cell(cells.format);
    Cell(cells.site);
    Cell(cells.card);
    Cell(report.keys, true);
}

// A PIN gathered from osdp_KEYPAD replies: a row of its own, its keys in
// the last column.
void PacketTsvWriter::Pin(const GatheredPin& pin) {
    Cell(pin.source);
    Cell(std::to_string(pin.lastLine));
    Cell({});
    Cell("pin");
    for (int i = 0; i < 13; ++i) {
        Cell({});
    }
    Cell(pin.keys, true);
}

void PacketJsonWriter::Text(std::string_view key, std::string_view value, bool first) {
    out_.Put(first ? "{\"" : ",\"");
    out_.Put(key);
    out_.Put("\":\"");
    PutJsonEscaped(out_, value);
    out_.Put('"');
}

void PacketJsonWriter::Number(std::string_view key, std::uint64_t value) {
    out_.Put(",\"");
    out_.Put(key);
    out_.Put("\":");
    out_.PutUnsigned(value);
}

void PacketJsonWriter::Packet(const PacketReport& report) {
    const decoding::osdp::Packet& packet = *report.packet;
    Text("source", report.source, true);
    Number("ligne", report.line);
    if (!report.time.empty()) {
        Text("heure", report.time);
    }
    Text("sens", packet.reply ? "reponse" : "commande");
    Number("adresse", packet.address);
    Number("sequence", packet.sequence);
    Text("code", HexCode(packet.code));
    Text("nom", report.name.name);
    Text("description", report.name.words);
    Text("donnees", report.words);
    Text("controle", report.verdict);
    out_.Put(packet.CheckCorrect() ? ",\"controle_correct\":true" : ",\"controle_correct\":false");
    if (!report.sequenceFault.empty()) {
        Text("sequence_erreur", report.sequenceFault);
    }
    if (report.read != nullptr) {
        const ReadCells cells = CellsOf(report);
        Text("lecture", report.readText);
        if (!cells.format.empty()) {
            Text("format", cells.format);
        }
        if (!cells.site.empty()) {
            out_.Put(",\"code_site\":");
            out_.Put(cells.site);
        }
        if (!cells.card.empty()) {
            out_.Put(",\"numero_carte\":");
            out_.Put(cells.card);
        }
    }
    if (!report.keys.empty()) {
        Text("touches", report.keys);
    }
    out_.Put("}\n");
}

void PacketJsonWriter::Pin(const GatheredPin& pin) {
    Text("source", pin.source, true);
    Number("ligne", pin.lastLine);
    Text("pin", pin.keys);
    out_.Put("}\n");
}

} // namespace twdecode
