// The Wiegand group's hint: the card formats the decoded frame fits, for the
// technician who rests the mouse on the group and for a screen reader. It
// follows the frame only; nothing on the page changes with it.
#include "MainUnit.h"
#include "decoding/FittingFormats.h"

void TMainForm::HintFittingFormats(std::int32_t N) {
    if (FrameHinted && HintedLength == N && HintedBits == CardBits) {
        return;
    }
    // The catalogue compiles itself here, at the first frame decoded, rather
    // than while the window starts.
    GroupBox1->SetHint(
        decoding::FittingFormatsText(decoding::FormatCatalogue::BuiltIn(), CardBits, N));
    FrameHinted = true;
    HintedLength = N;
    HintedBits = CardBits;
}
