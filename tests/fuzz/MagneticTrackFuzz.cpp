// The track content of seven arbitrary field texts, through their binary
// views as the window converts them.

#include "FuzzChecks.h"
#include "decoding/frames/MagneticTrack.h"

#include <algorithm>
#include <bit>

namespace {

using fuzzing::Require;

// The eight bits a byte's track characters come from: all of a byte up to 255,
// the leading eight binary digits of a larger one.
std::uint32_t TrackBitsOf(std::int32_t value) {
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    const int width = std::max(8, static_cast<int>(std::bit_width(magnitude)));
    return magnitude >> (width - 8);
}

void CheckContent(const std::array<std::string_view, 7>& texts) {
    std::array<std::string, 7> binaryTexts;
    std::array<std::string_view, 7> views;
    std::array<std::uint32_t, 7> trackBits{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        binaryTexts[i] = decoding::DecToBin(texts[i]);
        views[i] = binaryTexts[i];
        trackBits[i] = TrackBitsOf(decoding::ParseWholeNumber(texts[i]));
    }
    const std::string content = decoding::TrackContent(views);
    Require(content.find_first_not_of("0123456789") == std::string::npos);

    // Every 4-bit group is one digit, or two for 10 to 15.
    std::size_t expectedLength = 0;
    for (const std::uint32_t bits : trackBits) {
        expectedLength += 2 + ((bits & 0xF) >= 10) + ((bits >> 4) >= 10);
    }
    Require(content.size() == expectedLength);

    // With single digits only the content reads back: byte 7 first, low group
    // before high group.
    if (content.size() == 14) {
        for (std::size_t i = 0; i < trackBits.size(); ++i) {
            const std::size_t at = 2 * (trackBits.size() - 1 - i);
            const auto low = static_cast<std::uint32_t>(content[at] - '0');
            const auto high = static_cast<std::uint32_t>(content[at + 1] - '0');
            Require(trackBits[i] == 16 * high + low);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::array<std::string_view, 7> texts = fuzzing::SevenTexts(fuzzing::TextOf(data, size));
    try {
        CheckContent(texts);
    } catch (const decoding::ConversionFailure& failure) {
        const auto named = std::find(texts.begin(), texts.end(), failure.OffendingText());
        Require(named != texts.end() && !fuzzing::IsWholeNumber(*named));
        fuzzing::RequireFailureQuotes(failure, *named);
    }
    return 0;
}
