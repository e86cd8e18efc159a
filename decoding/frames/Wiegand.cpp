#include "decoding/frames/Wiegand.h"

#include "decoding/frames/Substring.h"
#include "decoding/frames/Wrapping.h"

#include <limits>

namespace decoding {

namespace {

// Lengths are 32-bit whole numbers in the position arithmetic; a text that
// long cannot come from seven byte fields, so saturating never changes a result.
std::int32_t LengthOf(std::string_view text) {
    constexpr auto largest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(text.size() > largest ? largest : text.size());
}

} // namespace

std::string RawBitsOf(const FrameByteTexts& bytes2To7) {
    std::string rawBits;
    for (auto byteText = bytes2To7.rbegin(); byteText != bytes2To7.rend(); ++byteText) {
        rawBits += DecToBin(*byteText);
    }
    return rawBits;
}

std::string CardBitsOf(std::string_view rawBits, std::int32_t frameLength) {
    return Substring(rawBits, 1, frameLength);
}

std::int32_t DefaultHalf(std::int32_t frameLength) {
    // Integer division already truncates toward zero (N = 1 gives 0); only the
    // subtraction needs wrapping for a pasted -2147483648.
    return WrapSub(frameLength, 2) / 2;
}

WiegandFields ExtractFields(std::string_view cardBits, std::int32_t NBSC, std::int32_t NBID) {
    // The card number is placed from the end of the bits actually there, not
    // from the frame length, which may promise more bits than the bytes hold.
    const std::int32_t L = LengthOf(cardBits);
    WiegandFields fields;
    fields.SCValue = BinToDec(Substring(cardBits, 2, NBSC));
    fields.IDValue = BinToDec(Substring(cardBits, WrapSub(L, NBID), NBID));
    return fields;
}

} // namespace decoding
