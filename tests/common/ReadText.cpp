#include "ReadText.h"

namespace twdecode {

namespace {

constexpr std::int32_t HeaderBit = 37;

std::string HexDigits(std::uint64_t value, std::int32_t digits) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::int32_t i = digits - 1; i >= 0; --i) {
        text += Digits[(value >> (4 * i)) & 0xFU];
    }
    return text;
}

std::int32_t DigitsFor(std::int32_t bits) {
    return (bits + 3) / 4;
}

} // namespace

std::string ReaderText(const decoding::Frame& frame) {
    if (frame.length < HeaderBit) {
        const std::uint64_t value =
            (std::uint64_t{1} << HeaderBit) | (std::uint64_t{1} << frame.length) | frame.bits;
        return HexDigits(value, DigitsFor(HeaderBit + 1));
    }
    if (frame.length == HeaderBit || frame.length >= decoding::WidestFrameLength) {
        return HexDigits(frame.bits, DigitsFor(frame.length));
    }
    return HexDigits((std::uint64_t{1} << frame.length) | frame.bits, DigitsFor(frame.length + 1));
}

std::string ReadText(const decoding::Frame& frame, ReadForm form) {
    std::string text;
    switch (form) {
    case ReadForm::SevenBytes:
        for (const std::uint8_t byte : decoding::SevenBytesOf(frame)) {
            if (!text.empty()) {
                text += '.';
            }
            text += std::to_string(byte);
        }
        break;
    case ReadForm::Hex:
        text = std::to_string(frame.length) + ":" + HexDigits(frame.bits, DigitsFor(frame.length));
        break;
    case ReadForm::Bits:
        text = "0b";
        for (std::int32_t position = 1; position <= frame.length; ++position) {
            text += decoding::BitAt(frame, position) ? '1' : '0';
        }
        break;
    case ReadForm::BareHex:
        text = "0x" + HexDigits(frame.bits, DigitsFor(frame.length));
        break;
    case ReadForm::ReaderHex:
        text = ReaderText(frame);
        break;
    case ReadForm::Decimal:
        text = std::to_string((frame.bits >> 1) & decoding::LowBits(frame.length - 2));
        break;
    }
    return text;
}

} // namespace twdecode
