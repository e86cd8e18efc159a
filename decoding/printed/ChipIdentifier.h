#pragma once

#include "decoding/formats/StandardParities.h"
#include "decoding/frames/Frame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace decoding {

// The number a card's chip carries when it is not a Wiegand frame, and that a
// Wiegand reader turns into one:
// - an EM4100 ID (125 kHz): ten hex digits, a version (or customer) byte and
//   32 bits. A 26-bit reader sends the low 24 bits with the standard parity,
//   a 34-bit reader the 32 bits; cards print the 32 bits as ten decimal
//   digits, as "3+5" (the 8 bits above the low 16, a comma, the low 16) or the
//   low 24 bits, and some the whole 40 bits as 13 digits (the "W", "S" and
//   "A" numbers on one card: paulo-raca/YetAnotherArduinoWiegandLibrary
//   issue #8).
// - a 13.56 MHz UID (MIFARE, DESFire): 4 or 7 bytes. Readers send its first
//   three bytes (26 bits) or four (34 bits with parity, 32 without), often
//   in reverse order: UID AA:3F:9B:1A comes through a 26-bit reader as
//   9B3FAA (monkeyboard/Wiegand-Protocol-Library-for-Arduino issue #54), UID
//   1EA68671 through a 34-bit one as 7186A61E (issue #56 there).
enum class ChipKind : std::uint8_t {
    Em4100,
    Uid,
};

struct ChipIdentifier {
    ChipKind kind = ChipKind::Uid;
    std::int32_t bytes = 0;  // EM4100: 5; UID: 4 or 7
    std::uint64_t value = 0; // the bytes as one number, the first byte highest

    // The byte at `index`, 0 being the first as tools print the identifier.
    std::uint8_t Byte(std::int32_t index) const;

    friend bool operator==(const ChipIdentifier&, const ChipIdentifier&) = default;
};

// "1A2B3C4D5E" or "0x1A2B3C4D5E": exactly ten hex digits, blanks around
// ignored.
std::optional<ChipIdentifier> ParseEm4100Id(std::string_view text);

// "04A23BC1", "04:A2:3B:C1", "04 a2 3b c1 5a 80 da": 4 or 7 bytes in hex,
// joined or separated by one ':', '-' or blank each.
std::optional<ChipIdentifier> ParseCardUid(std::string_view text);

// "1A2B3C4D5E", "04:A2:3B:C1": the identifier as tools print it.
std::string IdentifierText(const ChipIdentifier& id);

// The kinds of Wiegand reader output met with these cards.
enum class WiegandOutput : std::uint8_t {
    W26, // 24 data bits, standard parity
    W34, // 32 data bits, standard parity
    W32, // 32 data bits, no parity
};

// "W26", "W34", "W32".
std::string_view OutputName(WiegandOutput output);

// One frame a reader may send for an identifier.
struct ReaderFrame {
    WiegandOutput output = WiegandOutput::W26;
    bool reversedBytes = false; // the UID's bytes in reverse order
    std::uint64_t data = 0;     // the data bits
    Frame frame;
};

// The frames of one identifier, held without an allocation: reads name
// other data line after line.
class ReaderFrames {
public:
    static constexpr std::size_t Most = 6;
    void Add(const ReaderFrame& frame) { frames_[count_++] = frame; }
    std::size_t size() const { return count_; }
    const ReaderFrame& operator[](std::size_t i) const { return frames_[i]; }
    const ReaderFrame* begin() const { return frames_.data(); }
    const ReaderFrame* end() const { return frames_.data() + count_; }

private:
    std::array<ReaderFrame, Most> frames_{};
    std::size_t count_ = 0;
};

// What each kind of reader sends: for an EM4100 ID, W26 then W34 (its bits
// in order: EM readers do not reverse them); for a UID, W26, W34 and W32,
// each with the bytes in order then reversed.
ReaderFrames FramesReadersSend(const StandardParities& parities, const ChipIdentifier& id);

// How cards print an EM4100 ID.
struct Em4100Printings {
    std::string tenDigits;     // the 32 bits: "0725372254"
    std::string threePlusFive; // "060,19806"
    std::string low24;         // the low 24 bits: "03951966"
    std::string fortyBits;     // all 40 bits: "0112394521950"
};

Em4100Printings PrintingsOf(const ChipIdentifier& em);

} // namespace decoding
