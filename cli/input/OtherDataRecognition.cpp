#include "input/OtherDataRecognition.h"

#include "decoding/formats/FormatEncoder.h"
#include "input/forms/Characters.h"
#include "input/read/CardRead.h"

namespace twdecode {

namespace {

// ioProx: nine zeros, then 11110000 and a 1, and a 1 after each byte that
// follows (code site, version, two bytes of card number), two 1s at the end.
constexpr std::uint64_t IoProxPreamble = 0x1E1; // the first 18 bits
constexpr std::uint64_t IoProxMarkers =
    (std::uint64_t{1} << (64 - 27)) | (std::uint64_t{1} << (64 - 36)) |
    (std::uint64_t{1} << (64 - 45)) | (std::uint64_t{1} << (64 - 54)) | 0x3;
// Indala's 64-bit air frames start with 101 and 29 zeros.
constexpr std::uint64_t IndalaPreamble = 0xA0000000;
constexpr std::size_t EmDigits = 10;
constexpr std::size_t AirFrameDigits = 16;
constexpr std::size_t HidAirDigits = 24;

bool IsIoProx(std::uint64_t value) {
    return (value >> 46) == IoProxPreamble && (value & IoProxMarkers) == IoProxMarkers;
}

// The frame a reader of `length` bits sends for `data`, its standard parity
// computed.
bool StandardFrame(const decoding::FormatCatalogue& catalogue, std::int32_t length,
                   std::uint64_t data, decoding::Frame& frame) {
    decoding::FieldValues values{};
    values[static_cast<std::size_t>(decoding::FieldKind::CardNumber)] = data;
    const decoding::CardEncoding encoding =
        decoding::EncodeCard(catalogue.Standard().Format(length), values);
    if (encoding.refusal) {
        return false;
    }
    frame = encoding.frame;
    return true;
}

std::uint32_t ReversedBytes(std::uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
}

} // namespace

OtherDataKind KindOfHexData(std::string_view digits, std::uint64_t value, bool namedEm,
                            bool namedIndala) {
    if (digits.size() == EmDigits && namedEm) {
        return OtherDataKind::Em4100;
    }
    if (digits.size() == AirFrameDigits && IsIoProx(value)) {
        return OtherDataKind::IoProx;
    }
    if (digits.size() == AirFrameDigits && (namedIndala || (value >> 32) == IndalaPreamble)) {
        return OtherDataKind::Indala;
    }
    return OtherDataKind::None;
}

bool HidProxAirFrame(std::string_view digits, std::uint64_t& bits) {
    if (digits.size() != HidAirDigits || forms::HexDigitValue(digits[0]) != 1 ||
        forms::HexDigitValue(digits[1]) != 0xD) {
        return false;
    }
    bits = 0;
    for (const char c : digits.substr(2)) {
        // Manchester: 01 is a 0, 10 a 1; a nibble holds two bits.
        switch (forms::HexDigitValue(c)) {
        case 0x5:
            bits = bits << 2;
            break;
        case 0x6:
            bits = (bits << 2) | 1;
            break;
        case 0x9:
            bits = (bits << 2) | 2;
            break;
        case 0xA:
            bits = (bits << 2) | 3;
            break;
        default:
            return false;
        }
    }
    return true;
}

IoProxFields IoProxFieldsOf(std::uint64_t frame) {
    return {(frame >> 29) & 0xFF, (frame >> 38) & 0xFF,
            (((frame >> 20) & 0xFF) << 8) | ((frame >> 11) & 0xFF)};
}

bool WiegandFramesOf(const OtherCardData& data, const decoding::FormatCatalogue& catalogue,
                     decoding::Frame& frame, FrameCandidates& others, bool& parityComputed) {
    others.Clear();
    parityComputed = true;
    decoding::Frame extra;
    switch (data.kind) {
    case OtherDataKind::Em4100: {
        // A W26 reader sends the low 24 bits, a W34 reader all 32.
        const std::uint64_t id = data.value & 0xFFFFFFFF;
        StandardFrame(catalogue, 26, id & 0xFFFFFF, frame);
        if (StandardFrame(catalogue, 34, id, extra)) {
            others.Add(extra);
        }
        return true;
    }
    case OtherDataKind::IoProx: {
        // Kantech's readers send the code site and the card number in 26 bits.
        const IoProxFields fields = IoProxFieldsOf(data.value);
        return StandardFrame(catalogue, 26, (fields.facility << 16) | fields.card, frame);
    }
    case OtherDataKind::Uid1356: {
        // Readers send the first four bytes, in order or reversed, in 34
        // bits, or the low three of them in 26.
        const auto inOrder =
            static_cast<std::uint32_t>(data.value >> (8 * (data.bytes > 4 ? data.bytes - 4 : 0)));
        const std::uint32_t reversed = ReversedBytes(inOrder);
        StandardFrame(catalogue, 34, inOrder, frame);
        for (const std::uint32_t value : {reversed}) {
            if (StandardFrame(catalogue, 34, value, extra)) {
                others.Add(extra);
            }
        }
        for (const std::uint32_t value : {inOrder, reversed}) {
            if (StandardFrame(catalogue, 26, value & 0xFFFFFF, extra)) {
                others.Add(extra);
            }
        }
        return true;
    }
    case OtherDataKind::HidProx:
        // The air frame carries the frame itself, its parity read from the card.
        parityComputed = false;
        return true;
    case OtherDataKind::Indala:
    case OtherDataKind::None:
        parityComputed = false;
        frame = {decoding::WidestFrameLength, data.value};
        return false;
    }
    return false;
}

} // namespace twdecode
