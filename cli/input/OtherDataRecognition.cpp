#include "input/OtherDataRecognition.h"

#include "decoding/formats/FormatEncoder.h"
#include "decoding/printed/ChipIdentifier.h"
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

// The frame a reader of `length` bits sends for `data`, its standard parity computed.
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

// What Wiegand readers send for an EM4100 ID or a UID, the likeliest first
// (W26 for an EM ID, W34 with the bytes in order for a UID), then the other
// frames of that reader, then those of the other. Readers without parity
// (W32) are left to --imprime, which names them: as frames here they would
// only add 32-bit guesses to every UID.
void ChipFrames(const OtherCardData& data, const decoding::FormatCatalogue& catalogue,
                decoding::Frame& frame, FrameCandidates& others) {
    const bool em = data.kind == OtherDataKind::Em4100;
    const decoding::WiegandOutput first =
        em ? decoding::WiegandOutput::W26 : decoding::WiegandOutput::W34;
    const decoding::WiegandOutput second =
        em ? decoding::WiegandOutput::W34 : decoding::WiegandOutput::W26;
    const decoding::ReaderFrames sent =
        decoding::FramesReadersSend(catalogue.Standard(), ChipIdentifierOf(data));
    bool likeliest = true;
    for (const decoding::WiegandOutput output : {first, second}) {
        for (const decoding::ReaderFrame& one : sent) {
            if (one.output != output) {
                continue;
            }
            if (likeliest) {
                frame = one.frame;
                likeliest = false;
            } else {
                others.Add(one.frame);
            }
        }
    }
}

} // namespace

decoding::ChipIdentifier ChipIdentifierOf(const OtherCardData& data) {
    if (data.kind == OtherDataKind::Em4100) {
        return {decoding::ChipKind::Em4100, 5, data.value};
    }
    return {decoding::ChipKind::Uid, data.bytes, data.value};
}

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
    switch (data.kind) {
    case OtherDataKind::Em4100:
    case OtherDataKind::Uid1356:
        ChipFrames(data, catalogue, frame, others);
        return true;
    case OtherDataKind::IoProx: {
        // Kantech's readers send the code site and the card number in 26 bits.
        const IoProxFields fields = IoProxFieldsOf(data.value);
        return StandardFrame(catalogue, 26, (fields.facility << 16) | fields.card, frame);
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
