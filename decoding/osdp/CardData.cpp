#include "decoding/osdp/CardData.h"

namespace decoding::osdp {

std::optional<RawCard> ReadRawCard(std::span<const std::uint8_t> data) {
    if (data.size() < 4) {
        return std::nullopt;
    }
    RawCard card;
    card.reader = data[0];
    card.format = data[1];
    card.bitCount = static_cast<std::uint16_t>(data[2] | (data[3] << 8));
    const std::size_t byteCount = (std::size_t{card.bitCount} + 7) / 8;
    if (data.size() - 4 < byteCount) {
        return std::nullopt;
    }
    card.bytes = data.subspan(4, byteCount);
    if (card.bitCount >= 1 && card.bitCount <= WidestFrameLength) {
        std::uint64_t bits = 0;
        for (std::uint16_t i = 0; i < card.bitCount; ++i) {
            const unsigned bit = (card.bytes[i / 8] >> (7 - i % 8)) & 1U;
            bits = (bits << 1) | bit;
        }
        card.frame = Frame{card.bitCount, bits};
    }
    return card;
}

std::optional<FormattedCard> ReadFormattedCard(std::span<const std::uint8_t> data) {
    if (data.size() < 3 || data.size() - 3 < data[2]) {
        return std::nullopt;
    }
    return FormattedCard{data[0], data[1], data.subspan(3, data[2])};
}

std::optional<KeypadKeys> ReadKeypadKeys(std::span<const std::uint8_t> data) {
    if (data.size() < 2 || data.size() - 2 < data[1]) {
        return std::nullopt;
    }
    return KeypadKeys{data[0], data.subspan(2, data[1])};
}

std::optional<char> PinKeyOf(std::uint8_t key) {
    if (key >= 0x30 && key <= 0x39) {
        return static_cast<char>(key);
    }
    if (key == 0x7F) {
        return '*';
    }
    if (key == 0x0D) {
        return '#';
    }
    return std::nullopt;
}

void AppendKeyName(std::string& text, std::uint8_t key) {
    if (const auto pinKey = PinKeyOf(key)) {
        text += *pinKey;
    } else if (key >= 0x41 && key <= 0x44) {
        text += 'F';
        text += static_cast<char>('1' + (key - 0x41));
    } else {
        text += '?';
    }
}

} // namespace decoding::osdp
