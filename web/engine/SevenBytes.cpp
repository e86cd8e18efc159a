#include "SevenBytes.h"

#include "decoding/frames/BinaryText.h"
#include "decoding/frames/ConversionFailure.h"
#include "decoding/frames/DisplayFormat.h"
#include "decoding/frames/MagneticTrack.h"
#include "decoding/frames/WholeNumber.h"
#include "decoding/frames/Wiegand.h"

#include <cstdint>

namespace web {

namespace {

// The page is French: a value too long for 15 digits shows a decimal comma.
constexpr std::string_view DecimalSeparator = ",";

// Every text the window's messages and fields hold is plain: digits, signs,
// letters and accents, and the quoted text of a failure, which may be
// anything the user typed.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char Hex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += Hex[(c >> 4) & 0xF];
            quoted += Hex[c & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::string Fault(std::string_view message, int place) {
    return "{\"erreur\":" + Quoted(message) + ",\"octet\":" + std::to_string(place) + "}";
}

struct Split {
    std::int32_t NBSC = 0;
    std::int32_t NBID = 0;
};

Split SplitOf(std::int32_t N, std::optional<int> NBSC) {
    const std::int32_t highest = N - 2;
    if (highest < 0) {
        return {};
    }
    if (!NBSC || *NBSC < 0 || *NBSC > highest) {
        const std::int32_t half = decoding::DefaultHalf(N);
        return {half, highest - half};
    }
    return {*NBSC, highest - *NBSC};
}

std::string Reading(const std::array<std::string_view, 7>& texts,
                    const std::array<std::string, 7>& binaries, std::int32_t N,
                    std::optional<int> NBSC) {
    const decoding::FrameByteTexts frameBytes{texts[1], texts[2], texts[3],
                                              texts[4], texts[5], texts[6]};
    const std::string cardBits = decoding::CardBitsOf(decoding::RawBitsOf(frameBytes), N);
    const Split split = SplitOf(N, NBSC);
    const decoding::WiegandFields fields =
        decoding::ExtractFields(cardBits, split.NBSC, split.NBID);
    std::array<std::string_view, 7> views;
    std::string json = "{\"longueur\":" + std::to_string(N) + ",\"binaires\":[";
    for (std::size_t i = 0; i < binaries.size(); ++i) {
        views[i] = binaries[i];
        json += (i == 0 ? "" : ",") + Quoted(binaries[i]);
    }
    json += "],\"bits_carte\":" + Quoted(cardBits);
    json += ",\"nbsc\":" + std::to_string(split.NBSC) + ",\"nbid\":" + std::to_string(split.NBID);
    json += ",\"maximum\":" + std::to_string(N < 2 ? 0 : N - 2);
    json += ",\"code_systeme\":" + Quoted(decoding::ValueText(fields.SCValue, DecimalSeparator));
    json += ",\"numero_carte\":" + Quoted(decoding::ValueText(fields.IDValue, DecimalSeparator));
    json += ",\"piste\":" + Quoted(decoding::TrackContent(views)) + "}";
    return json;
}

} // namespace

std::string SevenBytesJson(const std::array<std::string_view, 7>& texts, std::optional<int> NBSC) {
    std::array<std::string, 7> binaries;
    std::int32_t N = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int place = static_cast<int>(i) + 1;
        try {
            const std::int32_t value = decoding::ParseWholeNumber(texts[i]);
            if (value > 255) {
                return Fault("La valeur doit être inférieure à 256.", place);
            }
            binaries[i] = decoding::DecToBin(texts[i]);
            if (i == 0) {
                N = value;
            }
        } catch (const decoding::ConversionFailure& failure) {
            return Fault(std::string(failure.what()) + ".", place);
        }
    }
    return Reading(texts, binaries, N, NBSC);
}

} // namespace web
