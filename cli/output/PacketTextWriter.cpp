#include "output/PacketTextWriter.h"

#include "output/Escaping.h"
#include "output/ReportWriter.h"

namespace twdecode {

namespace {

constexpr std::string_view Red = "\033[1;31m";
constexpr std::string_view Plain = "\033[0m";

std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count < 2 ? one : many);
}

} // namespace

std::string SummaryWords(const TraceSummary& summary) {
    std::string readers;
    std::size_t seen = 0;
    for (std::size_t address = 0; address < summary.readers.size(); ++address) {
        seen += summary.readers[address] ? 1 : 0;
    }
    std::size_t written = 0;
    for (std::size_t address = 0; address < summary.readers.size(); ++address) {
        if (!summary.readers[address]) {
            continue;
        }
        ++written;
        readers += written == 1 ? "" : written == seen ? " et " : ", ";
        readers += std::to_string(address);
    }
    std::string words = Counted(summary.packets, "paquet", "paquets");
    words += seen == 0 ? ", aucun lecteur" : (seen == 1 ? ", lecteur " : ", lecteurs ") + readers;
    words += ", " + Counted(summary.cards, "carte", "cartes");
    words += ", " + Counted(summary.pins, "code PIN", "codes PIN");
    words += ", " + Counted(summary.checkErrors, "erreur de contrôle", "erreurs de contrôle");
    words += ", " + Counted(summary.naks, "NAK", "NAK");
    return words;
}

PacketTextWriter::PacketTextWriter(OutputBuffer& out, bool colour)
    : out_(out), colour_(colour),
      reads_(MakeWriter(OutputFormat::Text, Job::Wiegand, out, colour)) {
}

PacketTextWriter::~PacketTextWriter() = default;

// "12:00:00.130  réponse   lecteur 0  séq 0  osdp_RAW (lecture de carte en
// bits) : lecteur 0, Wiegand, 26 bits ; CRC correct".
void PacketTextWriter::Packet(const PacketReport& report) {
    const decoding::osdp::Packet& packet = *report.packet;
    if (afterBlock_) {
        out_.Put('\n');
        afterBlock_ = false;
    }
    if (!report.time.empty()) {
        out_.Put(report.time);
        out_.Put("  ");
    }
    out_.Put(packet.reply ? "réponse   " : "commande  ");
    if (packet.address == decoding::osdp::Broadcast && !packet.reply) {
        out_.Put("tous les lecteurs");
    } else {
        out_.Put("lecteur ");
        out_.PutUnsigned(packet.address);
    }
    out_.Put("  séq ");
    out_.PutUnsigned(packet.sequence);
    out_.Put("  ");
    if (report.name.name.empty()) {
        out_.Put(packet.reply ? "réponse inconnue " : "commande inconnue ");
        constexpr char Digits[] = "0123456789ABCDEF";
        out_.Put(Digits[packet.code >> 4]);
        out_.Put(Digits[packet.code & 0xFU]);
    } else {
        out_.Put(report.name.name);
        out_.Put(" (");
        out_.Put(report.name.words);
        out_.Put(')');
    }
    if (packet.secure) {
        // The block types as the OSDP description names them: SCS_11 to
        // SCS_14 open the channel, SCS_15 to SCS_18 carry a MAC.
        constexpr char Digits[] = "0123456789ABCDEF";
        out_.Put(", canal sécurisé SCS_");
        out_.Put(Digits[packet.securityType >> 4]);
        out_.Put(Digits[packet.securityType & 0xFU]);
    }
    if (!report.words.empty()) {
        out_.Put(" : ");
        PutTextEscaped(out_, report.words);
    }
    out_.Put(" ; ");
    const bool failed = report.Failed();
    if (failed && colour_) {
        out_.Put(Red);
    }
    out_.Put(report.verdict);
    if (!report.sequenceFault.empty()) {
        out_.Put(" ; ");
        out_.Put(report.sequenceFault);
    }
    if (failed && colour_) {
        out_.Put(Plain);
    }
    out_.Put('\n');
    if (report.read != nullptr) {
        reads_->Wiegand(ReadOrigin(report.source, report.line, report.readText), *report.read);
        afterBlock_ = true;
    }
}

void PacketTextWriter::Pin(const GatheredPin& pin) {
    reads_->Pin(pin);
    afterBlock_ = true;
}

void PacketTextWriter::Summary(const TraceSummary& summary) {
    if (afterBlock_) {
        out_.Put('\n');
        afterBlock_ = false;
    }
    out_.Put("Résumé");
    if (!summary.source.empty()) {
        out_.Put(" de ");
        PutTextEscaped(out_, summary.source);
    }
    out_.Put(" : ");
    out_.Put(SummaryWords(summary));
    out_.Put('\n');
}

} // namespace twdecode
