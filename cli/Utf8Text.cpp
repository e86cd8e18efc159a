#include "Utf8Text.h"

#include <array>
#include <cstdint>

namespace twdecode {

namespace {

// The bytes that may follow a lead byte: the range of the first continuation
// byte (narrower after E0, ED, F0 and F4) and the count of continuation bytes.
struct Sequence {
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    int continuations = 0;
};

std::optional<Sequence> SequenceOf(std::uint8_t lead) {
    if (lead < 0x80) {
        return Sequence{0x80, 0xBF, 0};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return Sequence{0x80, 0xBF, 1};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return Sequence{lead == 0xE0 ? std::uint8_t{0xA0} : std::uint8_t{0x80},
                        lead == 0xED ? std::uint8_t{0x9F} : std::uint8_t{0xBF}, 2};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return Sequence{lead == 0xF0 ? std::uint8_t{0x90} : std::uint8_t{0x80},
                        lead == 0xF4 ? std::uint8_t{0x8F} : std::uint8_t{0xBF}, 3};
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> FirstNonUtf8Byte(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto sequence = SequenceOf(static_cast<std::uint8_t>(text[i]));
        if (!sequence) {
            return i;
        }
        for (int k = 1; k <= sequence->continuations; ++k) {
            const std::size_t at = i + static_cast<std::size_t>(k);
            if (at >= text.size()) {
                return at;
            }
            const auto byte = static_cast<std::uint8_t>(text[at]);
            const std::uint8_t low = k == 1 ? sequence->low : 0x80;
            const std::uint8_t high = k == 1 ? sequence->high : 0xBF;
            if (byte < low || byte > high) {
                return at;
            }
        }
        i += 1 + static_cast<std::size_t>(sequence->continuations);
    }
    return std::nullopt;
}

} // namespace twdecode
