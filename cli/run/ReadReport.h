#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "decoding/formats/FormatReading.h"
#include "decoding/formats/StandardParities.h"
#include "decoding/frames/Frame.h"
#include "decoding/frames/MagneticBytes.h"
#include "decoding/keypad/KeypadKey.h"
#include "decoding/keypad/KeypadPin.h"
#include "decoding/printed/PrintedMatch.h"
#include "input/read/OtherCardData.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace twdecode {

// --imprime: the number printed on the card as typed, and what the read
// says of it.
struct PrintedReport {
    std::string_view text;
    decoding::PrintedNumber number;
    decoding::PrintedMatch match;
    // The text's readings as a chip identifier or in hex (the options').
    const decoding::PrintedOthers* others = nullptr;
};

// Everything shown for one Wiegand read. A report is reused from read to read,
// so that the ranked format readings keep their storage.
struct WiegandReport {
    decoding::Frame frame;
    decoding::SevenBytes bytes{}; // all zero for a frame of more than 48 bits
    decoding::Split split;
    decoding::SplitFields fields;
    bool parityApplies = false; // the standard check needs 3 bits or more
    decoding::ParityVerdict parity;

    // The formats of the frame's length, ranked, and the catalogue their
    // `format` indexes point into.
    const decoding::FormatCatalogue* catalogue = nullptr;
    decoding::FrameReadings readings;

    // What the read itself says about the frame, beyond its bits.
    bool bitsAfterFrame = false; // seven bytes with ones after bit N, ignored
    bool parityComputed = false; // a decimal number: the parity was computed
    // The format a frame computed from a code site and a card number was
    // built for (--decimal 3+5): the frame stands for the card in it.
    std::optional<std::size_t> builtFor;
    // A value that stands for several frames (hex without a length, a
    // decimal number for several formats) gives each in turn: this one's
    // rank, 1 for the frame given first; 0 when it stands for one only.
    std::size_t frameRank = 0;
    // Read with the one format of --format-carte only.
    bool forcedFormat = false;
    // Set for every read when the number printed on the card is given.
    std::optional<PrintedReport> printed;
    // A frame of 4 or 8 bits read as a keypad's key press, and what a
    // 26-bit frame may say as a whole PIN.
    std::optional<decoding::KeyReading> key;
    decoding::PinReading pin;
    // Data of another kind the line named (an EM4100 ID, an air frame, a
    // UID): the frame is what a Wiegand reader would send for it, and no
    // format of it is more than possible.
    OtherCardData other;

    // Seven bytes hold frames of up to 48 bits.
    bool HasSevenBytes() const { return frame.length <= decoding::WidestSevenByteFrame; }

    const decoding::FormatDefinition& FormatOf(const decoding::FormatReading& reading) const {
        return catalogue->Format(reading.format);
    }
    // The probable format, or failing that the possible one: what the read
    // most likely is, shown first.
    const decoding::FormatReading* Likeliest() const {
        const decoding::FormatReading* probable = readings.Probable();
        return probable != nullptr ? probable : readings.Possible();
    }
    // The reading a table's one line shows: the likeliest, or the format of
    // --format-carte whatever its checks say.
    const decoding::FormatReading* Featured() const {
        const decoding::FormatReading* likeliest = Likeliest();
        return likeliest == nullptr && forcedFormat ? &readings.ranked.front() : likeliest;
    }
    // A read no format reads with its checks passed and whose standard
    // parity is wrong, or a key frame that is no key: what --verifier
    // counts as bad.
    bool Doubtful() const {
        if (key) {
            return !key->Key().has_value();
        }
        return readings.Probable() == nullptr && parityApplies && !parityComputed &&
               !parity.Correct();
    }
};

// Decodes a frame of 1 to 64 bits into `report`, with the split given with
// --partage or the window's default for the length, and every format of the
// catalogue of that length, ranked. Allocates nothing once the report's
// readings have grown to the length's number of formats.
void DecodeWiegand(const decoding::FormatCatalogue& catalogue, const decoding::Frame& frame,
                   const std::optional<decoding::Split>& chosenSplit, WiegandReport& report);

// The same with one format only (--format-carte), of the frame's length.
void DecodeWiegandWith(const decoding::FormatCatalogue& catalogue, std::size_t format,
                       const decoding::Frame& frame,
                       const std::optional<decoding::Split>& chosenSplit, WiegandReport& report);

// A fresh report with the built-in formats.
WiegandReport DecodeWiegand(const decoding::Frame& frame,
                            const std::optional<decoding::Split>& chosenSplit);

// Data of another kind is no Wiegand frame: the formats whose checks pass
// on the frame a reader would send for it stay possible, never probable.
void HoldAsPossible(WiegandReport& report);

// A magnetic read: the track as the window shows it and as characters.
struct MagneticReport {
    decoding::SevenBytes bytes{};
    decoding::ByteTrack track;

    std::string_view Content() const { return track.Content(); }
    std::string_view Characters() const { return track.Characters(); }
};

MagneticReport DecodeMagnetic(const decoding::SevenBytes& bytes);

} // namespace twdecode
