#include "decoding/frames/MagneticTrack.h"

#include "decoding/frames/BinaryText.h"
#include "decoding/frames/DisplayFormat.h"
#include "decoding/frames/Substring.h"

namespace decoding {

namespace {

std::string GroupText(std::string_view binaryText, std::int32_t start) {
    constexpr std::int32_t BitsPerCharacter = 4;
    return ValueText(BinToDec(Substring(binaryText, start, BitsPerCharacter)));
}

} // namespace

std::string ByteTrackText(std::string_view binaryText) {
    // The reader packs the earlier character into the low four bits. A byte
    // above 255 has more than eight digits; only the first eight are read.
    return GroupText(binaryText, 5) + GroupText(binaryText, 1);
}

std::string TrackContent(const std::array<std::string_view, 7>& binaryTexts) {
    // Byte 7 holds the start of the track.
    std::string content;
    for (auto byteText = binaryTexts.rbegin(); byteText != binaryTexts.rend(); ++byteText) {
        content += ByteTrackText(*byteText);
    }
    return content;
}

} // namespace decoding
