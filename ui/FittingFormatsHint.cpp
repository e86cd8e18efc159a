// The Wiegand group's hint: the card formats the decoded frame fits, for the
// technician who rests the mouse on the group and for a screen reader. It
// follows the frame only; nothing on the page changes with it. Naming the
// formats means trying every one the catalogue has of that length, too slow
// for every key typed: the group builds the text only when someone reads it.
#include "MainUnit.h"
#include "decoding/FittingFormats.h"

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
    return decoding::FittingFormatsText(decoding::FormatCatalogue::BuiltIn(), HintedBits,
                                        HintedLength);
}
