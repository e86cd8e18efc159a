#include "decoding/keypad/KeypadPin.h"

#include <bit>

namespace decoding {

namespace {

constexpr std::int32_t DataBits = PinFrameLength - 2;
constexpr std::int32_t DigitBits = 4;
constexpr std::size_t LongestBcdPin = DataBits / DigitBits;

// Bit 1 makes positions 1 to 13 even, bit 26 makes 14 to 26 odd.
constexpr std::uint64_t FirstHalf = LowBits(13) << 13;
constexpr std::uint64_t SecondHalf = LowBits(13);

bool ParityCorrect(std::uint64_t bits) {
    return std::popcount(bits & FirstHalf) % 2 == 0 && std::popcount(bits & SecondHalf) % 2 == 1;
}

Frame WithParity(std::uint64_t data) {
    const std::uint64_t inner = data << 1;
    const std::uint64_t even = std::popcount(inner & FirstHalf) % 2 == 0 ? 0 : 1;
    const std::uint64_t odd = std::popcount(inner & SecondHalf) % 2 == 0 ? 1 : 0;
    return {PinFrameLength, (even << (PinFrameLength - 1)) | inner | odd};
}

void ReadBcd(std::uint64_t data, PinReading& reading) {
    std::array<char, LongestBcdPin> digits{};
    for (std::size_t i = 0; i < LongestBcdPin; ++i) {
        const auto digit =
            static_cast<unsigned>(data >> (DigitBits * (LongestBcdPin - 1 - i))) & 0xFU;
        if (digit > 9) {
            return;
        }
        digits[i] = static_cast<char>('0' + digit);
    }
    const std::size_t skipped = digits[0] == '0' ? 1 : 0;
    reading.bcdCount = LongestBcdPin - skipped;
    for (std::size_t i = 0; i < reading.bcdCount; ++i) {
        reading.bcdDigits[i] = digits[i + skipped];
    }
}

} // namespace

PinReading ReadPinFrame(const Frame& frame) {
    PinReading reading;
    if (frame.length != PinFrameLength || !ParityCorrect(frame.bits)) {
        return reading;
    }
    const std::uint64_t data = (frame.bits >> 1) & LowBits(DataBits);
    // Code site 0 and card number 0 is a blank card, not a PIN.
    if ((data >> 16) == 0 && data != 0) {
        reading.binary = static_cast<std::uint32_t>(data);
    }
    ReadBcd(data, reading);
    return reading;
}

std::optional<Frame> BinaryPinFrame(std::uint32_t pin) {
    if (pin < 1 || pin > LargestBinaryPin) {
        return std::nullopt;
    }
    return WithParity(pin);
}

std::optional<Frame> BcdPinFrame(std::string_view digits) {
    if (digits.empty() || digits.size() > LongestBcdPin) {
        return std::nullopt;
    }
    std::uint64_t data = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        data = (data << DigitBits) | static_cast<std::uint64_t>(digit - '0');
    }
    return WithParity(data);
}

} // namespace decoding
