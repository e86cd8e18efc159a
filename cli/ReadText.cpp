/*
 * Writes a frame back as text in the input form asked for, so that the parser can read it again.
 */
#include "ReadText.h"

namespace twdecode {

std::string ReadText(const decoding::Frame& frame, ReadForm form) {
    std::string text;
    switch (form) {
    case ReadForm::SevenBytes:
        for (const std::uint8_t byte : decoding::SevenBytesOf(frame)) {
            // Each number adds at least one digit, so the text is empty only before the first
            // byte.
            if (!text.empty()) {
                text += '.';
            }
            text += std::to_string(byte);
        }
        break;
    case ReadForm::Hex: {
        static constexpr char Digits[] = "0123456789ABCDEF";
        text = std::to_string(frame.length);
        text += ':';
        // The digit count is rounded up and leading zeros stay: 26 bits give i from 6 down to 0,
        // seven digits.
        for (std::int32_t i = (frame.length + 3) / 4 - 1; i >= 0; --i) {
            text += Digits[(frame.bits >> (4 * i)) & 0xFU];
        }
        break;
    }
    case ReadForm::Bits:
        text = "0b";
        for (std::int32_t position = 1; position <= frame.length; ++position) {
            text += decoding::BitAt(frame, position) ? '1' : '0';
        }
        break;
    }
    return text;
}

} // namespace twdecode
