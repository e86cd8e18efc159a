#pragma once

#include "decoding/frames/BinaryText.h"
#include "toolkit/Bevel.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/PageControl.h"
#include "toolkit/Shape.h"
#include "toolkit/UpDown.h"

#include <cstdint>
#include <string>

using toolkit::TComponent;

// The tool's single window: the raw bytes of one card read go into edCD1 to
// edCD7 and are decoded while they are typed, as a Wiegand frame on the
// "Proximité" page or as magnetic track data on the "Magnétique" page.
class TMainForm : public toolkit::TForm {
public:
    TMainForm();

    // Controls, in layout order (later ones lie above earlier ones).
    toolkit::TImage* Image1;
    toolkit::TLabel* Label2;
    toolkit::TLabel* Label1;
    toolkit::TShape* Shape6;
    toolkit::TShape* Shape1;
    toolkit::TShape* Shape2;
    toolkit::TShape* Shape3;
    toolkit::TShape* Shape7;
    toolkit::TShape* Shape4;
    toolkit::TShape* Shape5;
    toolkit::TPageControl* PageControl1;
    toolkit::TTabSheet* TabSheet1;
    toolkit::TGroupBox* GroupBox1;
    toolkit::TLabel* Label3;
    toolkit::TLabel* Label4;
    toolkit::TLabel* Label6;
    toolkit::TLabel* Label7;
    toolkit::TBevel* Bevel1;
    toolkit::TLabel* Label9;
    toolkit::TLabel* Label11;
    toolkit::TCheckBox* chkParityBits;
    toolkit::TEdit* edID;
    toolkit::TEdit* edSC;
    toolkit::TEdit* edNBID;
    toolkit::TEdit* edNBSC;
    toolkit::TUpDown* UpDown1;
    toolkit::TUpDown* UpDown2;
    toolkit::TTabSheet* TabSheet2;
    toolkit::TGroupBox* GroupBox2;
    toolkit::TLabel* Label10;
    toolkit::TLabel* Label8;
    toolkit::TLabel* Label5;
    toolkit::TCheckBox* CheckBox1;
    toolkit::TEdit* edMagContent;
    toolkit::TCheckBox* chkAlwaysOnTop;
    // Its number is the frame length in bits; 0 means there is no frame.
    toolkit::TEdit* edCD1;
    toolkit::TEdit* edCD2;
    toolkit::TEdit* edCD3;
    toolkit::TEdit* edCD4;
    toolkit::TEdit* edCD5;
    toolkit::TEdit* edCD6;
    toolkit::TEdit* edCD7;
    toolkit::TEdit* Edit4;
    toolkit::TEdit* Edit3;
    toolkit::TEdit* Edit2;
    toolkit::TEdit* Edit1;
    toolkit::TEdit* Edit5;
    toolkit::TEdit* Edit6;
    toolkit::TEdit* Edit7;

    // Window
    void FormCreate(TComponent* Sender);
    // Compares the first command-line argument without regard to case, so "/d" also opens the
    // diagnostic height.
    void FormShow(TComponent* Sender);
    void FormKeyDown(TComponent* Sender, int& Key, toolkit::TShiftState Shift);
    void chkAlwaysOnTopClick(TComponent* Sender);

    // Bit split
    void chkParityBitsClick(TComponent* Sender);
    // Runs for texts set by the program as well as for typed ones.
    void edNBSCChange(TComponent* Sender);
    void edNBIDChange(TComponent* Sender);
    void edNBSCKeyPress(TComponent* Sender, char32_t& Key);
    void edNBIDKeyPress(TComponent* Sender, char32_t& Key);
    void UpDown1Changing(TComponent* Sender, bool& AllowChange);
    void UpDown2Changing(TComponent* Sender, bool& AllowChange);
    // A value outside 0 to N - 2 leaves the split alone: for 26 bits, 24 is taken and 25 ignored.
    void UpDown1ChangingEx(TComponent* Sender, bool& AllowChange, std::int16_t NewValue,
                           toolkit::TUpDownDirection Direction);
    void UpDown2ChangingEx(TComponent* Sender, bool& AllowChange, std::int16_t NewValue,
                           toolkit::TUpDownDirection Direction);

    // Raw-byte entry
    void edCD1KeyPress(TComponent* Sender, char32_t& Key);
    void edCD1Change(TComponent* Sender);

private:
    void CreateControls();
    void CreateProximityPage();
    void CreateMagneticPage();
    void CreateRawByteFields();
    void CreateDiagnosticPanel();
    void WireEvents();

    // Reads the counts as they stand, so call it once both are settled.
    void DecodeWiegand();
    // The two references must be NBSC and NBID, in either order, because the body writes the
    // fields from those members.
    void MoveSplit(std::int32_t& moved, std::int32_t& other, std::int16_t v);
    // An empty field or a missing frame zeroes count alone and leaves the other count and its
    // field untouched.
    void FollowCountField(const toolkit::TEdit& changed, std::int32_t& count, std::int32_t& other,
                          toolkit::TEdit& otherField);
    void UpdateProximity();
    void UpdateMagnetic();
    bool RangeCheckPasses();
    void UpdateBinaryViews();
    void HintFittingFormats(std::int32_t N);
    std::string FittingFormatsHint() const;
    std::int32_t FrameLength() const;
    toolkit::TEdit* RawByteField(std::int32_t index) const;
    toolkit::TEdit* BinaryView(std::int32_t index) const;

    // In a consistent split the two counts add up to the frame length less 2, such as 8 and 16 for
    // 26 bits.
    std::int32_t NBSC = 0;
    std::int32_t NBID = 0;
    decoding::DecodedValue SCValue = 0;
    decoding::DecodedValue IDValue = 0;
    std::string RawBits;
    std::string CardBits;
    std::int32_t ActiveField = 0;

    // The frame GroupBox1's hint describes: a refresh that leaves the frame
    // as it was leaves the hint too.
    bool FrameHinted = false;
    std::int32_t HintedLength = 0;
    // A copy, because the hint is built later, when CardBits may have moved on.
    std::string HintedBits;
};

extern TMainForm* MainForm;
