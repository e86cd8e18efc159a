// The Wiegand group's hint: the card formats the decoded frame fits, for the
// technician who rests the mouse on the group and for a screen reader. It
// follows the frame only; nothing on the page changes with it. Naming the
// formats means trying every one the catalogue has of that length, too slow
// for every key typed: the group builds the text only when someone reads it.
// A keypad's frame says what it is too: a key press of 4 or 8 bits instead
// of the formats, a PIN in a 26-bit frame after them.
#include "MainUnit.h"
#include "decoding/formats/FittingFormats.h"
#include "decoding/keypad/KeypadWords.h"

namespace {

std::string WithKeypadReading(std::string formats, std::string_view cardBits,
                              std::int32_t frameLength) {
    if (cardBits.size() != static_cast<std::size_t>(frameLength)) {
        return formats;
    }
    const decoding::Frame frame = decoding::FrameOfBits(cardBits);
    if (const auto key = decoding::ReadKey(frame); key && key->Key()) {
        return "Touche de clavier : " + std::string(1, *key->Key());
    }
    const decoding::PinReading pin = decoding::ReadPin(frame);
    if (pin.binary) {
        decoding::AppendBinaryPinText(formats.append("\nCode PIN possible : "), pin);
    }
    if (pin.bcdCount > 0) {
        decoding::AppendBcdPinText(formats.append("\nCode PIN possible : "), pin);
    }
    return formats;
}

} // namespace

void TMainForm::HintFittingFormats(std::int32_t N) {
    if (FrameHinted && HintedLength == N && HintedBits == CardBits) {
        return;
    }
    FrameHinted = true;
    HintedLength = N;
    HintedBits = CardBits;
    GroupBox1->HintSourceChanged();
}

std::string TMainForm::FittingFormatsHint() const {
    if (!FrameHinted) {
        return "";
    }
    // The catalogue compiles itself here, at the first hint read, rather than
    // while the window starts.
    return WithKeypadReading(decoding::FittingFormatsText(decoding::FormatCatalogue::BuiltIn(),
                                                          HintedBits, HintedLength),
                             HintedBits, HintedLength);
}
