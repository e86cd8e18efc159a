#include "output/PacketTableWriter.h"

#include "output/Escaping.h"
#include "output/PacketTextWriter.h"
#include "output/WiegandFields.h"

#include <array>
#include <string>

namespace twdecode {

namespace {

std::string HexCode(std::uint8_t code) {
    constexpr char Digits[] = "0123456789ABCDEF";
    return {Digits[code >> 4], Digits[code & 0xFU]};
}

// The read of a card reply, with its likeliest format; none on any other
// packet. `origin` is where the read stands: the packet's source and line,
// the read as N:hex.
WiegandRow ReadRow(const PacketReport& report, ReadOrigin& origin) {
    if (report.read == nullptr) {
        return {};
    }
    origin = ReadOrigin(report.source, report.line, report.readText);
    WiegandRow row(origin, *report.read);
    row.SetCandidate(report.read->Featured(), 1);
    return row;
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

PacketTsvWriter::PacketTsvWriter(OutputBuffer& out)
    : out_(out), reads_(out, TsvWriter::AfterOwnCells{}) {
    out_.Put(PacketColumns);
    out_.Put('\t');
    out_.Put(TsvWriter::ReadAfterOwnCellsHeader());
    out_.Put('\n');
}

void PacketTsvWriter::Cell(std::string_view text) {
    PutTsvEscaped(out_, text);
    out_.Put('\t');
}

void PacketTsvWriter::Packet(const PacketReport& report) {
    const decoding::osdp::Packet& packet = *report.packet;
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
    Cell(report.keys);
    ReadOrigin origin;
    reads_.ReadAfterOwnCells(ReadRow(report, origin));
}

// A PIN gathered from osdp_KEYPAD replies: a row of its own, its keys in
// the packet's column of keys and in a read's columns of a gathered PIN.
void PacketTsvWriter::Pin(const GatheredPin& pin) {
    Cell(pin.source);
    Cell(std::to_string(pin.lastLine));
    Cell({});
    Cell("pin");
    for (int i = 0; i < 9; ++i) {
        Cell({});
    }
    Cell(pin.keys);
    reads_.ReadAfterOwnCells(WiegandRow(pin));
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
    if (!report.keys.empty()) {
        Text("touches", report.keys);
    }
    ReadOrigin origin;
    reads_.ReadAfterOwnKeys(ReadRow(report, origin));
    out_.Put("}\n");
}

// A PIN gathered from osdp_KEYPAD replies: the object a PIN of key presses
// has anywhere.
void PacketJsonWriter::Pin(const GatheredPin& pin) {
    reads_.Pin(pin);
}

} // namespace twdecode
