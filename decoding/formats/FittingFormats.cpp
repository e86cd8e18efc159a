#include "decoding/formats/FittingFormats.h"

#include "decoding/frames/DisplayFormat.h"
#include "decoding/frames/Wording.h"

namespace decoding {

namespace {

// "H10301 : code site 123, numéro de carte 4567"
std::string ReadingLine(const FormatCatalogue& catalogue, const FormatReading& reading) {
    const FormatDefinition& format = catalogue.Format(reading.format);
    std::string line = format.name + " :";
    const char* separator = " ";
    for (const FieldKind kind : AllFieldKinds) {
        const auto& value = reading.Field(kind);
        if (!format.Field(kind).Present() || !value) {
            continue;
        }
        line += separator;
        line += FieldLabel(kind);
        line += ' ';
        line += std::to_string(*value);
        separator = ", ";
    }
    return line;
}

} // namespace

std::string FittingFormatsText(const FormatCatalogue& catalogue, std::string_view cardBits,
                               std::int32_t frameLength) {
    if (catalogue.FormatsOfLength(frameLength).empty()) {
        return "Aucun format connu n'a une longueur de " + BitCount(frameLength);
    }
    // Bytes 2 to 7 carry 48 bits: a longer frame cannot be read whole from
    // them, whatever formats of its length exist.
    if (frameLength > WidestSevenByteFrame ||
        cardBits.size() != static_cast<std::size_t>(frameLength)) {
        return "Une trame de " + BitCount(frameLength) +
               " ne tient pas dans les octets 2 à 7 (48 bits au plus)";
    }
    FrameReadings readings;
    catalogue.Read(FrameOfBits(cardBits), readings);
    if (readings.passing == 0) {
        return "Aucun format connu de " + BitCount(frameLength) +
               " n'a des contrôles corrects pour cette trame";
    }
    std::string text;
    for (std::size_t i = 0; i < readings.passing; ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += ReadingLine(catalogue, readings.ranked[i]);
    }
    return text;
}

} // namespace decoding
