// The split of the Wiegand frame between system code and card number: the two
// count fields keep each other consistent (their change handlers recompute the
// other count; the chain ends when a text set is unchanged), the spinners move
// the boundary bit by bit, and the split reset follows a new frame length.
#include "MainUnit.h"
#include "TypedKeys.h"
#include "decoding/frames/DisplayFormat.h"
#include "decoding/frames/WholeNumber.h"
#include "decoding/frames/Wiegand.h"
#include "decoding/frames/Wrapping.h"

using decoding::CountText;
using decoding::ParseWholeNumber;
using decoding::WrapSub;

namespace {

// The other count of a consistent split: both add up to N - 2.
std::int32_t Remainder(std::int32_t N, std::int32_t count) {
    return WrapSub(WrapSub(N, count), 2);
}

} // namespace

std::int32_t TMainForm::FrameLength() const {
    return ParseWholeNumber(edCD1->Text());
}

void TMainForm::DecodeWiegand() {
    const decoding::WiegandFields fields = decoding::ExtractFields(CardBits, NBSC, NBID);
    SCValue = fields.SCValue;
    IDValue = fields.IDValue;
    edSC->SetText(decoding::ValueText(SCValue));
    edID->SetText(decoding::ValueText(IDValue));
}

void TMainForm::chkParityBitsClick(TComponent*) {
    const std::int32_t N = FrameLength();
    const bool proximityShown = PageControl1->ActivePageIndex() == 0;
    if (N == 0) {
        // No frame: an empty range, and the count fields keep what they show.
        NBSC = 0;
        NBID = 0;
        UpDown1->SetMin(0);
        UpDown1->SetMax(0);
        UpDown2->SetMin(0);
        UpDown2->SetMax(0);
        if (proximityShown) {
            GroupBox1->SetCaption("Wiegand");
        }
        return;
    }
    if (proximityShown) {
        GroupBox1->SetCaption("Wiegand (" + CountText(N) + " bits)");
    }
    const std::int32_t half = decoding::DefaultHalf(N);
    NBSC = half;
    NBID = half;
    // Each text set may start the count fields' chain, which can change both
    // counts; the second field therefore shows NBID as the chain left it.
    edNBSC->SetText(CountText(NBSC));
    edNBID->SetText(CountText(NBID));
    const auto highest = static_cast<std::int16_t>(WrapSub(N, 2));
    UpDown1->SetMax(highest);
    UpDown2->SetMax(highest);
    DecodeWiegand();
}

// A count field changed: its count follows the field, the other count takes
// the rest of the frame and its field shows it, which may start the mirror
// handler; that one finds the same numbers, and the chain ends.
void TMainForm::FollowCountField(const toolkit::TEdit& changed, std::int32_t& count,
                                 std::int32_t& other, toolkit::TEdit& otherField) {
    const std::string text = changed.Text();
    if (text.empty()) {
        count = 0;
        return;
    }
    const std::int32_t N = FrameLength();
    if (N == 0) {
        count = 0;
        return;
    }
    count = ParseWholeNumber(text);
    other = Remainder(N, count);
    otherField.SetText(CountText(other));
}

void TMainForm::edNBSCChange(TComponent*) {
    FollowCountField(*edNBSC, NBSC, NBID, *edNBID);
}

void TMainForm::edNBIDChange(TComponent*) {
    FollowCountField(*edNBID, NBID, NBSC, *edNBSC);
}

void TMainForm::edNBSCKeyPress(TComponent*, char32_t& Key) {
    if (!IsDigitOrBackspace(Key)) {
        Key = 0;
    }
}

void TMainForm::edNBIDKeyPress(TComponent*, char32_t& Key) {
    if (!IsDigitOrBackspace(Key)) {
        Key = 0;
    }
}

// The spinners always may move within their own limits; whether the split
// follows is decided by the extended handlers.
void TMainForm::UpDown1Changing(TComponent*, bool& AllowChange) {
    AllowChange = true;
}

void TMainForm::UpDown2Changing(TComponent*, bool& AllowChange) {
    AllowChange = true;
}

// A spinner's proposal v becomes the count it moves, when it lies between 0
// and N - 2; the other count takes the rest and both fields show the split.
void TMainForm::MoveSplit(std::int32_t& moved, std::int32_t& other, std::int16_t v) {
    if (v < 0) {
        return;
    }
    const std::int32_t N = FrameLength();
    if (v > WrapSub(N, 2)) {
        return;
    }
    moved = v;
    other = Remainder(N, v);
    edNBSC->SetText(CountText(NBSC));
    edNBID->SetText(CountText(NBID));
    DecodeWiegand();
}

void TMainForm::UpDown1ChangingEx(TComponent*, bool&, std::int16_t NewValue,
                                  toolkit::TUpDownDirection) {
    MoveSplit(NBSC, NBID, NewValue);
}

void TMainForm::UpDown2ChangingEx(TComponent*, bool&, std::int16_t NewValue,
                                  toolkit::TUpDownDirection) {
    MoveSplit(NBID, NBSC, NewValue);
}
