#include "output/ChipWords.h"

#include "decoding/frames/Wording.h"

#include <string_view>

namespace twdecode {

namespace {

// Upper-case hex, at least as many digits as `bits` need.
std::string HexDigits(std::uint64_t value, std::int32_t bits) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string text;
    for (std::int32_t shown = 0; value != 0 || shown * 4 < bits || text.empty(); ++shown) {
        text.insert(text.begin(), Digits[value & 0xFU]);
        value >>= 4U;
    }
    return text;
}

std::string FrameText(const decoding::Frame& frame) {
    return std::to_string(frame.length) + ":" + HexDigits(frame.bits, frame.length);
}

// The frame and the fields a panel reads in it: a W26 frame is an H10301
// one, a W34 one an H10306 one (the 16 bits above the low 16 as the code
// site); a W32 frame has no parity, its 32 bits are the number.
std::string SentWords(const decoding::ReaderFrame& sent) {
    std::string words = FrameText(sent.frame);
    if (sent.output == decoding::WiegandOutput::W32) {
        return words + " (" + std::to_string(sent.data) + ")";
    }
    return words + " (code site " + std::to_string(sent.data >> 16U) + ", numéro " +
           std::to_string(sent.data & 0xFFFFU) + ")";
}

void PutEmLines(OutputBuffer& out, const decoding::StandardParities& parities,
                const decoding::ChipIdentifier& id) {
    const decoding::Em4100Printings printed = decoding::PrintingsOf(id);
    out.Put("  Identifiant EM4100 " + decoding::IdentifierText(id) + " : imprimé " +
            printed.tenDigits + " (dix chiffres, 32 bits), " + printed.threePlusFive + " (3+5), " +
            printed.low24 + " (24 bits bas) ou " + printed.fortyBits + " (13 chiffres, 40 bits)\n");
    for (const decoding::ReaderFrame& sent : decoding::FramesReadersSend(parities, id)) {
        out.Put("  Un lecteur " + std::string(decoding::OutputName(sent.output)) + " envoie " +
                SentWords(sent) + "\n");
    }
}

void PutUidLines(OutputBuffer& out, const decoding::StandardParities& parities,
                 const decoding::ChipIdentifier& id) {
    const decoding::ReaderFrames frames = decoding::FramesReadersSend(parities, id);
    out.Put("  UID " + decoding::IdentifierText(id) + " (" + decoding::Counted(id.bytes, "octet") +
            ") : imprimé " + std::to_string(id.value) + " en décimal ou " +
            decoding::IdentifierText(id) + " en hexadécimal\n");
    // In order then reversed, for each kind of reader.
    for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
        out.Put("  Un lecteur " + std::string(decoding::OutputName(frames[i].output)) + " envoie " +
                SentWords(frames[i]) + ", octets dans l'ordre, ou " + SentWords(frames[i + 1]) +
                ", octets inversés\n");
    }
}

std::string ChipSubject(const decoding::PrintedOthers& printed, bool reversed) {
    if (!printed.chipFromDecimal) {
        return printed.chip->kind == decoding::ChipKind::Em4100 ? "l'identifiant EM4100 de la carte"
                                                                : "l'UID de la carte";
    }
    // EM4100 readers never reverse the bytes: reversed, the number is a UID.
    return reversed ? "l'UID de la carte" : "l'UID ou l'identifiant EM4100 de la carte";
}

std::string WhereInRead(const decoding::IdentifierReading& reading) {
    if (reading.noParity) {
        return "les " + decoding::BitCount(reading.dataBits) + " de la trame, sans parité (" +
               HexDigits(reading.value, reading.dataBits) + ")";
    }
    return "les " + decoding::BitCount(reading.dataBits) + " de données (" +
           HexDigits(reading.value, reading.dataBits) + ")";
}

} // namespace

void PutChipLines(OutputBuffer& out, const decoding::StandardParities& parities,
                  const decoding::ChipIdentifier& id) {
    if (id.kind == decoding::ChipKind::Em4100) {
        PutEmLines(out, parities, id);
    } else {
        PutUidLines(out, parities, id);
    }
}

std::string IdentifierReadingWords(const decoding::FormatCatalogue& catalogue,
                                   const decoding::PrintedOthers& printed,
                                   const decoding::IdentifierReading& reading) {
    using Source = decoding::IdentifierReading::Source;
    if (reading.source == Source::Hexadecimal) {
        std::string words = "écrit en hexadécimal (0x" + HexDigits(reading.value, 0) + " = " +
                            std::to_string(reading.value) +
                            "), le panneau l'affichant en décimal : ";
        if (reading.format) {
            return words + catalogue.Format(*reading.format).name + ", numéro " +
                   std::to_string(reading.value);
        }
        return words + "les " + decoding::BitCount(reading.dataBits) + " de données";
    }
    std::string words = ChipSubject(printed, reading.reversedBytes);
    if (reading.reversedBytes) {
        words += ", octets inversés";
    }
    if (reading.cutTo > 0) {
        words += reading.firstBits
                     ? ", réduit à ses " + decoding::BitCount(reading.cutTo) + " de tête"
                     : ", tronqué à " + decoding::BitCount(reading.cutTo);
    }
    return words + " : " + WhereInRead(reading);
}

} // namespace twdecode
