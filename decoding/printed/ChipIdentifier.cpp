#include "decoding/printed/ChipIdentifier.h"

#include "decoding/formats/FormatEncoder.h"
#include "decoding/frames/Wording.h"

#include <array>

namespace decoding {

namespace {

constexpr std::int32_t EmBytes = 5;
constexpr std::array<std::int32_t, 2> UidBytes = {4, 7};

std::optional<std::uint8_t> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint8_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint8_t>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint8_t>(c - 'A' + 10);
    }
    return std::nullopt;
}

// The bytes of hex digits in pairs, each pair optionally followed by one
// separator when another pair follows; none when anything else stands there.
std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view text, bool separators) {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    while (at < text.size()) {
        if (at + 2 > text.size()) {
            return std::nullopt;
        }
        const auto high = HexDigit(text[at]);
        const auto low = HexDigit(text[at + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(*high << 4U | *low));
        at += 2;
        if (separators && at < text.size() &&
            (text[at] == ':' || text[at] == '-' || text[at] == ' ')) {
            if (++at == text.size()) {
                return std::nullopt;
            }
        }
    }
    return bytes;
}

ChipIdentifier FromBytes(ChipKind kind, const std::vector<std::uint8_t>& bytes) {
    ChipIdentifier id{kind, static_cast<std::int32_t>(bytes.size()), 0};
    for (const std::uint8_t byte : bytes) {
        id.value = id.value << 8U | byte;
    }
    return id;
}

std::string ZeroPadded(std::uint64_t value, std::size_t digits) {
    std::string text = std::to_string(value);
    return text.size() < digits ? std::string(digits - text.size(), '0') + text : text;
}

// The first `count` bytes, in order or reversed, as one number.
std::uint64_t FirstBytes(const ChipIdentifier& id, std::int32_t count, bool reversed) {
    std::uint64_t value = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        value = value << 8U | id.Byte(reversed ? count - 1 - i : i);
    }
    return value;
}

Frame WithStandardParity(const StandardParities& parities, std::int32_t length,
                         std::uint64_t data) {
    FieldValues values{};
    values[static_cast<std::size_t>(FieldKind::CardNumber)] = data;
    return EncodeCard(parities.Format(length), values).frame;
}

ReaderFrame Sent(const StandardParities& parities, WiegandOutput output, bool reversed,
                 std::uint64_t data) {
    switch (output) {
    case WiegandOutput::W26:
        return {output, reversed, data, WithStandardParity(parities, 26, data)};
    case WiegandOutput::W34:
        return {output, reversed, data, WithStandardParity(parities, 34, data)};
    case WiegandOutput::W32:
        break;
    }
    return {output, reversed, data, Frame{32, data}};
}

} // namespace

std::uint8_t ChipIdentifier::Byte(std::int32_t index) const {
    return static_cast<std::uint8_t>(value >> (8U * static_cast<unsigned>(bytes - 1 - index)));
}

std::optional<ChipIdentifier> ParseEm4100Id(std::string_view text) {
    std::string_view digits = Trimmed(text);
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
    }
    const auto bytes = HexBytes(digits, false);
    if (!bytes || bytes->size() != EmBytes) {
        return std::nullopt;
    }
    return FromBytes(ChipKind::Em4100, *bytes);
}

std::optional<ChipIdentifier> ParseCardUid(std::string_view text) {
    const auto bytes = HexBytes(Trimmed(text), true);
    if (!bytes) {
        return std::nullopt;
    }
    for (const std::int32_t count : UidBytes) {
        if (static_cast<std::int32_t>(bytes->size()) == count) {
            return FromBytes(ChipKind::Uid, *bytes);
        }
    }
    return std::nullopt;
}

std::string IdentifierText(const ChipIdentifier& id) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string text;
    for (std::int32_t i = 0; i < id.bytes; ++i) {
        if (id.kind == ChipKind::Uid && i > 0) {
            text += ':';
        }
        text += Digits[id.Byte(i) >> 4U];
        text += Digits[id.Byte(i) & 0xFU];
    }
    return text;
}

std::string_view OutputName(WiegandOutput output) {
    switch (output) {
    case WiegandOutput::W26:
        return "W26";
    case WiegandOutput::W34:
        return "W34";
    case WiegandOutput::W32:
        break;
    }
    return "W32";
}

ReaderFrames FramesReadersSend(const StandardParities& parities, const ChipIdentifier& id) {
    ReaderFrames frames;
    if (id.kind == ChipKind::Em4100) {
        frames.Add(Sent(parities, WiegandOutput::W26, false, id.value & LowBits(24)));
        frames.Add(Sent(parities, WiegandOutput::W34, false, id.value & LowBits(32)));
        return frames;
    }
    for (const WiegandOutput output :
         {WiegandOutput::W26, WiegandOutput::W34, WiegandOutput::W32}) {
        const std::int32_t count = output == WiegandOutput::W26 ? 3 : 4;
        for (const bool reversed : {false, true}) {
            frames.Add(Sent(parities, output, reversed, FirstBytes(id, count, reversed)));
        }
    }
    return frames;
}

Em4100Printings PrintingsOf(const ChipIdentifier& em) {
    const std::uint64_t low32 = em.value & LowBits(32);
    return {ZeroPadded(low32, 10),
            ZeroPadded((low32 >> 16U) & 0xFFU, 3) + "," + ZeroPadded(low32 & 0xFFFFU, 5),
            ZeroPadded(low32 & LowBits(24), 8), ZeroPadded(em.value, 13)};
}

} // namespace decoding
