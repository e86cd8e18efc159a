#pragma once

#include "decoding/CardFormat.h"
#include "decoding/Frame.h"
#include "decoding/MagneticBytes.h"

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
    decoding::SevenBytes bytes{}; // all zero for a frame of more than 48 bits
    decoding::Split split;
    decoding::SplitFields fields;
    bool parityApplies = false; // the standard check needs 3 bits or more
    decoding::ParityVerdict parity;
    std::array<FormatReading, MostFormatsPerLength> formats{};
    std::size_t formatCount = 0;

    // What the read itself says about the frame, beyond its bits.
    bool bitsAfterFrame = false; // seven bytes with ones after bit N, ignored
    bool parityComputed = false; // a decimal number: the parity was computed

    // Seven bytes hold frames of up to 48 bits.
    bool HasSevenBytes() const { return frame.length <= decoding::LargestFrameLength; }
};

// The split given with --partage, or the window's default for the length.
// Frames of 1 to 64 bits.
WiegandReport DecodeWiegand(const decoding::Frame& frame,
                            const std::optional<decoding::Split>& chosenSplit);

// How well a frame reads: a known format of its length with every check
// correct, only the standard parity correct, or neither.
enum class FrameStrength { FormatCorrect, StandardCorrect, NoneCorrect };
FrameStrength StrengthOf(const decoding::Frame& frame);

// A magnetic read: the track as the window shows it and as characters.
struct MagneticReport {
    decoding::SevenBytes bytes{};
    decoding::ByteTrack track;

    std::string_view Content() const { return track.Content(); }
    std::string_view Characters() const { return track.Characters(); }
};

MagneticReport DecodeMagnetic(const decoding::SevenBytes& bytes);

} // namespace twdecode
