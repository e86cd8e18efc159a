// The window's layout: every control with its place, size, text, font and
// colour, created in layout order so that later controls lie above earlier
// ones. Positions are in pixels at 96 pixels per inch, relative to the
// parent's client area.
#include "MainUnit.h"
#include "toolkit/WindowFunctions.h"

#include <string>

using namespace toolkit;

namespace {

const TFont kBold{.Bold = true};
const TFont kBoldRed{.Bold = true, .Color = clRed};
const TFont kRawByteFont{.PixelHeight = 12};
const TFont kDotFont{.PixelHeight = 24, .Bold = true};
// The raw-byte fields stand 32 pixels apart; the dots between them follow.
constexpr int kRawBytePitch = 32;

// Creates a control through the form and gives it its bounds in one step. The order of these calls
// is the stacking order, so moving a call can hide a control behind another.
template <class T>
T* Place(TForm& form, const std::string& name, TControl& parent, int left, int top, int width,
         int height) {
    T* control = form.Create<T>(name, parent);
    control->SetBounds(left, top, width, height);
    return control;
}

TLabel* PlaceLabel(TForm& form, const std::string& name, TControl& parent, int left, int top,
                   int width, int height, const std::string& caption, const TFont& font) {
    TLabel* label = Place<TLabel>(form, name, parent, left, top, width, height);
    label->SetCaption(caption);
    label->SetFont(font);
    return label;
}

// Every bar starts at y 236, just below the page control, which ends at 48 + 185 = 233. The length
// takes it down to the top of its binary view: 236 + 8 = 244 for Edit1, and 236 + 33 = 269 for
// Edit2, whose top at 268 covers the last pixel.
TShape* PlaceBar(TForm& form, const std::string& name, int left, int length) {
    TShape* bar = Place<TShape>(form, name, form, left, 236, 2, length);
    // A 4-pixel outline on a 2-pixel shape: a solid black bar.
    bar->SetPen(clBlack, 4);
    return bar;
}

// A read-only field that only shows results: not a tab stop.
TEdit* PlaceDisplay(TForm& form, const std::string& name, TControl& parent, int left, int top,
                    int width, TColor color, const std::string& accessibleName) {
    TEdit* edit = Place<TEdit>(form, name, parent, left, top, width, 21);
    // No handler is attached yet when the layout runs, so this text starts no decoding.
    edit->SetText("0");
    // This bars typing only; the program goes on filling the field through SetText.
    edit->SetReadOnly(true);
    edit->SetColor(color);
    edit->SetTabStop(false);
    edit->SetAccessibleName(accessibleName);
    return edit;
}

TCheckBox* PlaceParityBox(TForm& form, const std::string& name, TControl& parent) {
    // Below the group box's bottom edge: never seen, never clicked.
    TCheckBox* box = Place<TCheckBox>(form, name, parent, 8, 196, 137, 17);
    box->SetCaption("Ignorer les bits de parité");
    box->SetChecked(true);
    // Disabled and checked for good as far as the layout goes, yet its OnClick is wired, because
    // the handler behind it also sets up the bit split.
    box->SetEnabled(false);
    box->SetTabStop(false);
    box->HideFromScreenReaders();
    return box;
}

TLabel* PlaceDots(TForm& form, const std::string& name, TControl& parent) {
    // Seven fields leave six gaps, hence six dots. Taking the pitch from the same constant as the
    // fields keeps both in step when the spacing changes.
    TLabel* dots =
        PlaceLabel(form, name, parent, 32, 118, 177, 29, ".    .   .    .   .    .", kDotFont);
    dots->SetGlyphPitch(kRawBytePitch);
    // Read aloud they would be six full stops; the fields carry the meaning.
    dots->HideFromScreenReaders();
    return dots;
}

} // namespace

// Runs before WireEvents, which dereferences the pointers stored here. Parents come before their
// children, and a control that must stay visible over another comes after it.
void TMainForm::CreateControls() {
    SetCaption("TarvelWiegand");
    SetFixedSingleBorder();
    // High enough for the lowest binary view, which ends at 316 + 21 = 337. FormShow later sets
    // the outer height and so decides whether those views can be seen.
    SetClientSize(250, 343);
    SetColor(clBtnFace);
    SetFont(TFont{});
    SetIcon(":/ui/icon.xpm");
    // The form gets keys ahead of the focused control, so Escape reaches FormKeyDown from
    // whichever field is being edited.
    SetKeyPreview(true);

    Image1 = Place<TImage>(*this, "Image1", *this, 0, 0, 202, 29);
    Image1->LoadTransparentPicture(":/ui/logo.xpm");
    Image1->SetAccessibleName("Logo Tarvel");
    Label2 = PlaceLabel(*this, "Label2", *this, 8, 32, 186, 13, "Service Technique - Tarvel Master",
                        kBoldRed);
    // Lies under the page control and is never seen.
    Label1 = PlaceLabel(*this, "Label1", *this, 24, 188, 141, 13, "Données de carte brutes", kBold);
    // Being covered does not keep a label from being read aloud, so it is hidden explicitly.
    Label1->HideFromScreenReaders();
    Shape6 = PlaceBar(*this, "Shape6", 32, 8);
    Shape1 = PlaceBar(*this, "Shape1", 64, 33);
    Shape2 = PlaceBar(*this, "Shape2", 92, 57);
    Shape3 = PlaceBar(*this, "Shape3", 124, 81);
    Shape7 = PlaceBar(*this, "Shape7", 220, 8);
    Shape4 = PlaceBar(*this, "Shape4", 184, 33);
    Shape5 = PlaceBar(*this, "Shape5", 156, 57);

    PageControl1 = Place<TPageControl>(*this, "PageControl1", *this, 0, 48, 250, 185);
    PageControl1->SetAccessibleName("Mode de décodage");
    // Both pages take PageControl1 as their parent, so it has to exist by now.
    CreateProximityPage();
    CreateMagneticPage();
    // Holds only until FormCreate, which selects page 0, the proximity page.
    PageControl1->SetActivePageIndex(1);

    // Its top at 50 falls inside the page control, which begins at 48, so it must be created later
    // to lie above it.
    chkAlwaysOnTop = Place<TCheckBox>(*this, "chkAlwaysOnTop", *this, 144, 50, 97, 17);
    chkAlwaysOnTop->SetCaption("Toujours visible");
    chkAlwaysOnTop->SetTabStop(false);
    // Win32 always answers true here, so the hint stays unset on that platform.
    if (!toolkit::DesktopAllowsTopmost()) {
        chkAlwaysOnTop->SetHint("Ce bureau ne permet pas de garder une fenêtre au premier plan");
    }

    // These fields belong to the form and not to a page: at y 192 they lie over the page control
    // and stay in view whichever page is active.
    CreateRawByteFields();
    CreateDiagnosticPanel();
    // "Toujours visible" is in the order, though no tab stop, so that Tab after a
    // click on it goes on to edCD1.
    SetTabOrder({PageControl1, chkAlwaysOnTop, edCD1, edCD2, edCD3, edCD4, edCD5, edCD6, edCD7});
}

void TMainForm::CreateProximityPage() {
    TabSheet1 = Create<TTabSheet>("TabSheet1", *PageControl1, "Proximité");
    GroupBox1 = Place<TGroupBox>(*this, "GroupBox1", *TabSheet1, 5, 4, 233, 149);
    GroupBox1->SetCaption("Wiegand");
    TGroupBox& box = *GroupBox1;
    Label3 = PlaceLabel(*this, "Label3", box, 8, 16, 79, 13, "Code système", kBold);
    Label4 = PlaceLabel(*this, "Label4", box, 128, 16, 95, 13, "Numéro de carte", kBold);
    Label6 = PlaceLabel(*this, "Label6", box, 72, 44, 16, 13, "bits", TFont{});
    Label7 = PlaceLabel(*this, "Label7", box, 192, 44, 16, 13, "bits", TFont{});
    Bevel1 = Place<TBevel>(*this, "Bevel1", box, 117, 36, 2, 49);
    Label9 = PlaceDots(*this, "Label9", box);
    Label11 = PlaceLabel(*this, "Label11", box, 8, 96, 141, 13, "Données de carte brutes", kBold);
    chkParityBits = PlaceParityBox(*this, "chkParityBits", box);
    edID = PlaceDisplay(*this, "edID", box, 128, 64, 97, clScrollBar, "Numéro de carte");
    edSC = PlaceDisplay(*this, "edSC", box, 8, 64, 97, clScrollBar, "Code système");
    edNBID = PlaceDisplay(*this, "edNBID", box, 128, 36, 41, clSilver, "Bits du numéro de carte");
    edNBID->SetMaxLength(2);
    edNBSC = PlaceDisplay(*this, "edNBSC", box, 8, 36, 41, clSilver, "Bits du code système");
    edNBSC->SetMaxLength(2);
    // Starts at 8 + 41 = 49, the right edge of edNBSC, so the arrows touch their field; UpDown2
    // does the same at 128 + 41 = 169.
    UpDown1 = Place<TUpDown>(*this, "UpDown1", box, 49, 36, 15, 21);
    // The association also lets the Up and Down keys in the field step the spinner, so the field
    // must be created first. The upper limit is set later, from the frame length, in
    // chkParityBitsClick.
    UpDown1->SetAssociate(edNBSC);
    UpDown1->SetAccessibleName("Réglage des bits du code système");
    UpDown1->SetArrowNames("Plus de bits pour le code système",
                           "Moins de bits pour le code système");
    UpDown2 = Place<TUpDown>(*this, "UpDown2", box, 169, 36, 15, 21);
    UpDown2->SetAssociate(edNBID);
    UpDown2->SetAccessibleName("Réglage des bits du numéro de carte");
    UpDown2->SetArrowNames("Plus de bits pour le numéro de carte",
                           "Moins de bits pour le numéro de carte");
}

void TMainForm::CreateMagneticPage() {
    TabSheet2 = Create<TTabSheet>("TabSheet2", *PageControl1, "Magnétique");
    GroupBox2 = Place<TGroupBox>(*this, "GroupBox2", *TabSheet2, 4, 4, 233, 149);
    TGroupBox& box = *GroupBox2;
    // The dots and the raw-byte label have the same coordinates in their box as on the proximity
    // page, since both pages lie behind the same seven fields.
    Label10 = PlaceDots(*this, "Label10", box);
    Label8 = PlaceLabel(*this, "Label8", box, 8, 96, 141, 13, "Données de carte brutes", kBold);
    Label5 = PlaceLabel(*this, "Label5", box, 8, 16, 111, 13, "Contenu de la piste", kBold);
    CheckBox1 = PlaceParityBox(*this, "CheckBox1", box);
    // PlaceDisplay leaves a "0" here, which FormCreate clears.
    edMagContent =
        PlaceDisplay(*this, "edMagContent", box, 8, 36, 217, clScrollBar, "Contenu de la piste");
}

void TMainForm::CreateRawByteFields() {
    // Addresses of the members, so that the loop can store each new field under its own name.
    TEdit** fields[] = {&edCD1, &edCD2, &edCD3, &edCD4, &edCD5, &edCD6, &edCD7};
    for (int index = 1; index <= 7; ++index) {
        const std::string number = std::to_string(index);
        // The first field starts at 16 and the seventh at 16 + 6 * 32 = 208, ending at 233 within
        // the client width of 250.
        TEdit* field = Place<TEdit>(*this, "edCD" + number, *this, 16 + (index - 1) * kRawBytePitch,
                                    192, 25, 21);
        // The seven fields share their handlers; the tag gives the byte number, counted from 1, of
        // the one that sent the event.
        field->Tag = index;
        field->SetText("0");
        // Enough for the largest byte in decimal, 255.
        field->SetMaxLength(3);
        field->SetFont(kRawByteFont);
        field->SetAccessibleName("Octet " + number);
        *fields[index - 1] = field;
    }
}

void TMainForm::CreateDiagnosticPanel() {
    // The binary views form a V under the raw-byte fields, byte 4 lowest.
    const auto view = [this](int index, int left, int top) {
        const std::string number = std::to_string(index);
        return PlaceDisplay(*this, "Edit" + number, *this, left, top, 57, clScrollBar,
                            "Octet " + number + " en binaire");
    };
    // Rows are 24 pixels apart and a view is 21 high, so the views never overlap. They come after
    // the bars and therefore cover the bars' lower ends.
    Edit4 = view(4, 96, 316);
    Edit3 = view(3, 60, 292);
    Edit2 = view(2, 28, 268);
    Edit1 = view(1, 4, 244);
    Edit5 = view(5, 132, 292);
    Edit6 = view(6, 164, 268);
    Edit7 = view(7, 188, 244);
}

// Attaches the handlers only once the controls exist and hold their first texts. Each lambda
// captures this, so the handlers must not be called after the form is gone.
void TMainForm::WireEvents() {
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnKeyDown = [this](TComponent* s, int& key, TShiftState shift) { FormKeyDown(s, key, shift); };
    chkAlwaysOnTop->OnClick = [this](TComponent* s) { chkAlwaysOnTopClick(s); };
    chkParityBits->OnClick = [this](TComponent* s) { chkParityBitsClick(s); };
    // Both parity boxes lead to one handler, which resets the Wiegand split whichever page its box
    // is on.
    CheckBox1->OnClick = [this](TComponent* s) { chkParityBitsClick(s); };
    // The text is pulled when someone reads the hint; HintFittingFormats merely reports that it
    // has changed.
    GroupBox1->SetHintSource([this] { return FittingFormatsHint(); });

    edNBSC->OnChange = [this](TComponent* s) { edNBSCChange(s); };
    edNBID->OnChange = [this](TComponent* s) { edNBIDChange(s); };
    edNBSC->OnKeyPress = [this](TComponent* s, char32_t& key) { edNBSCKeyPress(s, key); };
    edNBID->OnKeyPress = [this](TComponent* s, char32_t& key) { edNBIDKeyPress(s, key); };
    UpDown1->OnChanging = [this](TComponent* s, bool& allow) { UpDown1Changing(s, allow); };
    UpDown2->OnChanging = [this](TComponent* s, bool& allow) { UpDown2Changing(s, allow); };
    // The split moves here and not in OnChanging, which only allows the step. With a 26-bit frame,
    // a proposed 10 gives NBSC 10 and NBID 26 - 10 - 2 = 14.
    UpDown1->OnChangingEx = [this](TComponent* s, bool& allow, std::int16_t value,
                                   TUpDownDirection direction) {
        UpDown1ChangingEx(s, allow, value, direction);
    };
    UpDown2->OnChangingEx = [this](TComponent* s, bool& allow, std::int16_t value,
                                   TUpDownDirection direction) {
        UpDown2ChangingEx(s, allow, value, direction);
    };

    // edCD1 is wired like the rest although its number is the frame length, so a change there goes
    // through the same handler as a change of a data byte.
    for (TEdit* field : {edCD1, edCD2, edCD3, edCD4, edCD5, edCD6, edCD7}) {
        field->OnChange = [this](TComponent* s) { edCD1Change(s); };
        field->OnKeyPress = [this](TComponent* s, char32_t& key) { edCD1KeyPress(s, key); };
    }
}
