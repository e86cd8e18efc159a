#pragma once

#include "decoding/CardFormat.h"
#include "decoding/Frame.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace twdecode {

// One known format's reading of a frame of its length.
struct FormatReading {
    const decoding::CardFormat* format = nullptr;
    std::uint64_t facility = 0;
    std::uint64_t cardNumber = 0;
    decoding::ParityVerdict parity;
};

// No more formats than this share one length; a test holds the table to it.
inline constexpr std::size_t MostFormatsPerLength = 4;

// Everything shown for one Wiegand read, in fixed storage.
struct WiegandReport {
    decoding::Frame frame;
    decoding::SevenBytes bytes{};
    decoding::Split split;
    decoding::SplitFields fields;
    bool parityApplies = false; // the standard check needs 3 bits or more
    decoding::ParityVerdict parity;
    std::array<FormatReading, MostFormatsPerLength> formats{};
    std::size_t formatCount = 0;
};

// The split given with --partage, or the window's default for the length.
WiegandReport DecodeWiegand(const decoding::Frame& frame,
                            const std::optional<decoding::Split>& chosenSplit);

// A magnetic read: the track as the window shows it (each 4-bit group as its
// decimal value, so 10 to 15 take two digits), and as track characters.
struct MagneticReport {
    decoding::SevenBytes bytes{};
    std::array<char, 28> content{};
    std::size_t contentLength = 0;
    std::array<char, 14> characters{};

    std::string_view Content() const { return {content.data(), contentLength}; }
    std::string_view Characters() const { return {characters.data(), characters.size()}; }
};

MagneticReport DecodeMagnetic(const decoding::SevenBytes& bytes);

} // namespace twdecode
