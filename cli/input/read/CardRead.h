#pragma once

#include "decoding/frames/Frame.h"
#include "input/read/OtherCardData.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace twdecode {

// The ways a read is written. The first three are the forms twdecode writes
// back in its output; the others are what readers, panels and keyboard
// readers print.
enum class ReadForm {
    SevenBytes, // 26.0.0.128.235.136.189, also with spaces or commas
    Hex,        // 26:2F623AE
    Bits,       // 0b10111101100010001110101110
    BareHex,    // 2F623AE or 0x2F623AE: every length the digits allow
    ReaderHex,  // 2006F623AE: header bit 37 and a sentinel bit above the frame
    Decimal,    // 8065495 with --decimal 26, 12304567 with --decimal 3+5
};

// Frames one read may stand for, the most likely first.
class FrameCandidates {
public:
    // One per length a hex value allows, and one more with a start bit.
    static constexpr std::size_t Room = decoding::WidestFrameLength + 1;

    void Clear() { count_ = 0; }
    void Add(const decoding::Frame& frame, std::optional<std::size_t> builtFor = std::nullopt) {
        if (count_ < Room) {
            builtFor_[count_] = builtFor;
            frames_[count_++] = frame;
        }
    }
    // The format the frame at `index` was built for, if it was.
    std::optional<std::size_t> BuiltFor(std::size_t index) const { return builtFor_[index]; }
    // Keeps the first `count` frames.
    void Truncate(std::size_t count) { count_ = count < count_ ? count : count_; }
    std::span<decoding::Frame> Frames() { return {frames_.data(), count_}; }
    std::span<const decoding::Frame> Frames() const { return {frames_.data(), count_}; }
    std::size_t Count() const { return count_; }

private:
    std::array<decoding::Frame, Room> frames_{};
    std::array<std::optional<std::size_t>, Room> builtFor_{};
    std::size_t count_ = 0;
};

struct CardRead {
    ReadForm form = ReadForm::SevenBytes;
    // As written for the seven-byte form (and every magnetic read); for the
    // others, the seven bytes of `frame` when it has 48 bits or fewer.
    decoding::SevenBytes bytes{};
    // The frame, or the most likely of several, and the format it was built
    // for when it was computed from a code site and a card number.
    decoding::Frame frame;
    std::optional<std::size_t> builtFor;
    // The other frames the read may stand for, the most likely first.
    FrameCandidates others;
    // Seven bytes with ones after bit N: ignored, as the window ignores them.
    bool bitsAfterFrame = false;
    // A keyboard reader's number carries no parity: it was computed.
    bool parityComputed = false;
    // The read as written, and what surrounds it on its line: the text
    // before and after it in a log line, or a comment after '#'.
    std::string_view input;
    std::string_view contextBefore;
    std::string_view contextAfter;
    // Data of another kind the line names (an EM4100 ID, an air frame, a
    // UID): the frames are then what a Wiegand reader would send for it.
    OtherCardData other;

    // Before a read is parsed again: what a form sets only when it applies.
    void Reset() {
        others.Clear();
        builtFor.reset();
        bitsAfterFrame = false;
        parityComputed = false;
        contextBefore = {};
        contextAfter = {};
        other = {};
    }
};

} // namespace twdecode
