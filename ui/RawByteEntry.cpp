// Entry of the raw bytes: the key filter of the seven fields and the refresh of
// the shown page after every change of one of them. The bytes live only in the
// fields' texts and are read back from there on every refresh.
#include "MainUnit.h"
#include "TypedKeys.h"
#include "decoding/frames/DisplayFormat.h"
#include "decoding/frames/MagneticTrack.h"
#include "decoding/frames/WholeNumber.h"
#include "decoding/frames/Wiegand.h"
#include "toolkit/MessageBox.h"
#include "toolkit/WindowFunctions.h"

using decoding::CountText;
using decoding::ParseWholeNumber;
using toolkit::TEdit;
using toolkit::TextOf;

namespace {

constexpr int kProximityPage = 0;
constexpr int kMagneticPage = 1;
constexpr int kLastField = 7;

} // namespace

TEdit* TMainForm::RawByteField(std::int32_t index) const {
    return Find<TEdit>("edCD" + CountText(index));
}

TEdit* TMainForm::BinaryView(std::int32_t index) const {
    return Find<TEdit>("Edit" + CountText(index));
}

void TMainForm::edCD1KeyPress(TComponent* Sender, char32_t& Key) {
    const int field = Sender->Tag;
    // The full stop moves on to the next byte, so a card read can be typed as
    // it is written: 26.0.0.128.235.136.189
    if (Key == U'.' && field < kLastField) {
        toolkit::InjectTabKeyPress();
    }
    if (!IsDigitOrBackspace(Key)) {
        Key = 0;
    }
    ActiveField = field;
}

void TMainForm::edCD1Change(TComponent* Sender) {
    const std::string text = TextOf(RawByteField(Sender->Tag));
    if (text.empty()) {
        return;
    }
    ParseWholeNumber(text); // a text that is not a number refreshes nothing
    const int page = PageControl1->ActivePageIndex();
    if (page == kProximityPage) {
        UpdateProximity();
    } else if (page == kMagneticPage) {
        UpdateMagnetic();
    }
}

// Only the field last typed into is checked. Closing the box from its title
// bar lets the value through.
bool TMainForm::RangeCheckPasses() {
    const std::int32_t value = ParseWholeNumber(TextOf(RawByteField(ActiveField)));
    if (value <= 255) {
        return true;
    }
    return toolkit::ShowOkBox("Erreur", "La valeur doit être inférieure à 256.",
                              toolkit::TMsgIcon::Error) != toolkit::TModalResult::Ok;
}

void TMainForm::UpdateBinaryViews() {
    for (std::int32_t n = 1; n <= 7; ++n) {
        BinaryView(n)->SetText(decoding::DecToBin(TextOf(RawByteField(n))));
    }
}

void TMainForm::UpdateProximity() {
    if (!RangeCheckPasses()) {
        return;
    }
    UpdateBinaryViews();
    if (ActiveField == 1) {
        chkParityBitsClick(chkParityBits);
    }
    RawBits.clear();
    for (std::int32_t n = 7; n >= 2; --n) {
        RawBits += TextOf(BinaryView(n));
    }
    const std::int32_t N = FrameLength();
    CardBits = decoding::CardBitsOf(RawBits, N);
    DecodeWiegand();
    HintFittingFormats(N);
}

void TMainForm::UpdateMagnetic() {
    if (!RangeCheckPasses()) {
        return;
    }
    UpdateBinaryViews();
    edMagContent->SetText("");
    for (std::int32_t i = 7; i >= 1; --i) {
        edMagContent->SetText(edMagContent->Text() +
                              decoding::ByteTrackText(TextOf(BinaryView(i))));
    }
}
