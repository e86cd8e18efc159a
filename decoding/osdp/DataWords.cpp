#include "decoding/osdp/DataWords.h"

#include "decoding/osdp/CardData.h"
#include "decoding/osdp/Codes.h"

#include <array>
#include <string_view>

namespace decoding::osdp {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

void AppendHexByte(std::string& text, std::uint8_t byte) {
    text += HexDigits[byte >> 4];
    text += HexDigits[byte & 0xFU];
}

void AppendNumber(std::string& text, std::uint64_t value) {
    text += std::to_string(value);
}

std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i > 0; --i) {
        value = (value << 8) | bytes[i - 1];
    }
    return value;
}

// The LED colours of osdp_LED.
std::string_view Colour(std::uint8_t colour) {
    constexpr std::array<std::string_view, 8> Colours{"éteint", "rouge",   "vert", "ambre",
                                                      "bleu",   "magenta", "cyan", "blanc"};
    return colour < Colours.size() ? Colours[colour] : std::string_view("couleur inconnue");
}

// Durations of the LED and the buzzer count tenths of a second.
void AppendTenths(std::string& text, std::uint8_t tenths) {
    AppendNumber(text, tenths / 10U);
    if (tenths % 10U != 0) {
        text += ',';
        AppendNumber(text, tenths % 10U);
    }
    text += " s";
}

void AppendReader(std::string& text, std::uint8_t reader) {
    text += "lecteur ";
    AppendNumber(text, reader);
}

// osdp_LED: records of 14 bytes, one per LED; the permanent state, and the
// temporary one when it is set (control code 2).
void AppendLed(std::string& text, std::span<const std::uint8_t> data) {
    for (std::size_t at = 0; at + 14 <= data.size(); at += 14) {
        const auto record = data.subspan(at, 14);
        if (at > 0) {
            text += " ; ";
        }
        AppendReader(text, record[0]);
        text += ", voyant ";
        AppendNumber(text, record[1]);
        if (record[2] == 2) {
            text += ", temporaire ";
            text += Colour(record[5]);
            text += '/';
            text += Colour(record[6]);
        }
        if (record[9] == 1) {
            text += ", permanent ";
            text += Colour(record[12]);
            if (record[10] != 0 && record[11] != 0) {
                text += '/';
                text += Colour(record[13]);
            }
        }
    }
}

// osdp_BUZ: reader, tone (0 none, 1 off, 2 the default tone), on and off
// times in tenths of a second, count (0 until stopped).
void AppendBuzzer(std::string& text, std::span<const std::uint8_t> data) {
    AppendReader(text, data[0]);
    if (data[1] != 2) {
        text += ", arrêt";
        return;
    }
    text += ", ";
    AppendTenths(text, data[2]);
    text += " marche, ";
    AppendTenths(text, data[3]);
    text += " arrêt, ";
    if (data[4] == 0) {
        text += "sans fin";
    } else {
        AppendNumber(text, data[4]);
        text += " fois";
    }
}

// osdp_TEXT: reader, command, time, row, column, length, characters.
void AppendText(std::string& text, std::span<const std::uint8_t> data) {
    AppendReader(text, data[0]);
    text += ", ligne ";
    AppendNumber(text, data[3]);
    text += ", colonne ";
    AppendNumber(text, data[4]);
    text += " : « ";
    AppendDeviceText(text, data.subspan(6, std::min<std::size_t>(data[5], data.size() - 6)));
    text += " »";
}

// osdp_COMSET and osdp_COM: the address, then the speed in bauds, 32 bits
// little-endian.
void AppendComSettings(std::string& text, std::span<const std::uint8_t> data) {
    text += "adresse ";
    AppendNumber(text, data[0]);
    text += ", ";
    AppendNumber(text, LittleEndian(data.subspan(1, 4)));
    text += " bauds";
}

// osdp_OUT: records of 4 bytes: output, control code, time in hundreds of
// milliseconds.
void AppendOutputs(std::string& text, std::span<const std::uint8_t> data) {
    for (std::size_t at = 0; at + 4 <= data.size(); at += 4) {
        if (at > 0) {
            text += " ; ";
        }
        text += "sortie ";
        AppendNumber(text, data[at]);
        text += ", code ";
        AppendNumber(text, data[at + 1]);
        const std::uint32_t tenths = LittleEndian(data.subspan(at + 2, 2));
        if (tenths != 0) {
            text += ", ";
            AppendNumber(text, tenths * 100U);
            text += " ms";
        }
    }
}

// osdp_PDID: vendor code (an OUI), model, version, serial number (32 bits
// little-endian), firmware major, minor, build.
void AppendIdentity(std::string& text, std::span<const std::uint8_t> data) {
    text += "fabricant ";
    AppendHexByte(text, data[0]);
    text += ':';
    AppendHexByte(text, data[1]);
    text += ':';
    AppendHexByte(text, data[2]);
    text += ", modèle ";
    AppendNumber(text, data[3]);
    text += ", version ";
    AppendNumber(text, data[4]);
    text += ", numéro de série ";
    AppendNumber(text, LittleEndian(data.subspan(5, 4)));
    text += ", micrologiciel ";
    AppendNumber(text, data[9]);
    text += '.';
    AppendNumber(text, data[10]);
    text += '.';
    AppendNumber(text, data[11]);
}

// osdp_PDCAP: triples of function code, compliance level, count.
void AppendCapabilities(std::string& text, std::span<const std::uint8_t> data) {
    text += "fonction/niveau/nombre";
    for (std::size_t at = 0; at + 3 <= data.size(); at += 3) {
        text += at == 0 ? " " : ", ";
        AppendNumber(text, data[at]);
        text += '/';
        AppendNumber(text, data[at + 1]);
        text += '/';
        AppendNumber(text, data[at + 2]);
    }
}

void AppendLocalStatus(std::string& text, std::span<const std::uint8_t> data) {
    text += data[0] == 0 ? "boîtier fermé" : "autoprotection déclenchée";
    text += data[1] == 0 ? ", alimentation normale" : ", défaut d'alimentation";
}

void AppendNak(std::string& text, std::span<const std::uint8_t> data) {
    text += "raison ";
    AppendNumber(text, data[0]);
    const std::string_view reason = NakReason(data[0]);
    if (!reason.empty()) {
        text += " : ";
        text += reason;
    }
}

void AppendRaw(std::string& text, std::span<const std::uint8_t> data) {
    const auto card = ReadRawCard(data);
    if (!card) {
        text += "données de carte tronquées : ";
        AppendHexBytes(text, data);
        return;
    }
    AppendReader(text, card->reader);
    text += card->format == 1 ? ", Wiegand, " : card->format == 0 ? ", bits bruts, " : ", format ";
    if (card->format > 1) {
        AppendNumber(text, card->format);
        text += ", ";
    }
    AppendNumber(text, card->bitCount);
    text += card->bitCount < 2 ? " bit" : " bits";
    if (!card->frame) {
        text += " : ";
        AppendHexBytes(text, card->bytes);
    }
}

void AppendFormatted(std::string& text, std::span<const std::uint8_t> data) {
    const auto card = ReadFormattedCard(data);
    if (!card) {
        text += "données de carte tronquées : ";
        AppendHexBytes(text, data);
        return;
    }
    AppendReader(text, card->reader);
    text += card->direction == 1 ? ", lu à l'envers" : "";
    text += " : « ";
    AppendDeviceText(text, card->characters);
    text += " »";
}

void AppendKeypad(std::string& text, std::span<const std::uint8_t> data) {
    const auto keys = ReadKeypadKeys(data);
    if (!keys) {
        text += "touches tronquées : ";
        AppendHexBytes(text, data);
        return;
    }
    AppendReader(text, keys->reader);
    text += ", touches ";
    for (std::size_t i = 0; i < keys->keys.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        AppendKeyName(text, keys->keys[i]);
    }
}

using Words = void (*)(std::string&, std::span<const std::uint8_t>);

struct DataLayout {
    std::uint8_t code;
    bool reply;
    std::size_t shortest; // the fewest data bytes the words read
    Words words;
};

constexpr std::array Layouts{
    DataLayout{0x68, false, 4, AppendOutputs},     DataLayout{0x69, false, 14, AppendLed},
    DataLayout{0x6A, false, 5, AppendBuzzer},      DataLayout{0x6B, false, 6, AppendText},
    DataLayout{0x6E, false, 5, AppendComSettings}, DataLayout{0x41, true, 1, AppendNak},
    DataLayout{0x45, true, 12, AppendIdentity},    DataLayout{0x46, true, 3, AppendCapabilities},
    DataLayout{0x48, true, 2, AppendLocalStatus},  DataLayout{0x50, true, 0, AppendRaw},
    DataLayout{0x51, true, 0, AppendFormatted},    DataLayout{0x53, true, 0, AppendKeypad},
    DataLayout{0x54, true, 5, AppendComSettings},
};

} // namespace

void AppendHexBytes(std::string& text, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        AppendHexByte(text, bytes[i]);
    }
}

void AppendDeviceText(std::string& text, std::span<const std::uint8_t> characters) {
    for (const std::uint8_t c : characters) {
        if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            text += "\\x";
            AppendHexByte(text, c);
        }
    }
}

void AppendDataWords(std::string& text, const Packet& packet) {
    if (packet.Encrypted()) {
        text += "données chiffrées";
        return;
    }
    for (const DataLayout& layout : Layouts) {
        if (layout.code == packet.code && layout.reply == packet.reply &&
            packet.data.size() >= layout.shortest && !packet.data.empty()) {
            layout.words(text, packet.data);
            return;
        }
    }
    if (!packet.data.empty()) {
        text += "données : ";
        AppendHexBytes(text, packet.data);
    }
}

} // namespace decoding::osdp
