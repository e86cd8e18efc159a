// Live decoding as a technician drives it: bytes typed with full stops, the
// split moved with the spinners, the range check, failures in error boxes,
// pastes and deletions that type no character, and the Magnetic page.
#include "MainWindow.h"
#include "support/QueuedKeys.h"
#include "toolkit/qt/QtAccess.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using testsupport::AnswerNextBox;
using testsupport::BoxAnswer;

namespace {

const std::string kEmptyFieldMessage = "'' n'est pas une valeur entière correcte.";
const std::string kRangeMessage = "La valeur doit être inférieure à 256.";

struct Split {
    std::string systemCodeBits, cardNumberBits, systemCode, cardNumber;
    bool operator==(const Split&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Split& s) {
    return out << s.systemCodeBits << "/" << s.cardNumberBits << " -> " << s.systemCode << ", "
               << s.cardNumber;
}

} // namespace

class LiveDecodingTest : public MainWindowTest {
public:
    Split Shown() const {
        return {form->edNBSC->Text(), form->edNBID->Text(), form->edSC->Text(), form->edID->Text()};
    }
    // Puts the cursor at the end of raw-byte field `index` with a mouse click,
    // which types nothing.
    void ClickInto(int index) {
        Click(Field(index));
        Press(Qt::Key_End);
    }

    // From now on, counts the runs of the change handlers of the raw-byte and
    // count fields in `changes`.
    void CountChanges() {
        changes = 0;
        for (toolkit::TEdit* field :
             {form->edCD1, form->edCD2, form->edCD3, form->edCD4, form->edCD5, form->edCD6,
              form->edCD7, form->edNBSC, form->edNBID}) {
            field->OnChange = [this, handler = field->OnChange](toolkit::TComponent* sender) {
                ++changes;
                handler(sender);
            };
        }
    }

    int changes = 0;
};

TEST_F(LiveDecodingTest, WorkedFrameTypedWithFullStopsThenSplitMovedWithTheSpinners) {
    TypeCardRead("26.0.0.128.235.136.189");
    EXPECT_EQ(Focused(), Field(7));
    EXPECT_EQ(form->GroupBox1->Caption(), "Wiegand (26 bits)");
    EXPECT_EQ(Shown(), (Split{"12", "12", "1969", "471"}));
    EXPECT_EQ(BinaryViews(),
              (std::vector<std::string>{"00011010", "00000000", "00000000", "10000000", "11101011",
                                        "10001000", "10111101"}));
    ClickSpinner(form->UpDown1, false, 4);
    EXPECT_EQ(Shown(), (Split{"8", "16", "123", "4567"}));
    // At both limits the last step is decoded too: the whole 24 bits between
    // the parity bits make one value.
    ClickSpinner(form->UpDown2, true, 16);
    EXPECT_EQ(Shown(), (Split{"0", "24", "0", "8065495"}));
    ClickSpinner(form->UpDown2, true);
    EXPECT_EQ(Shown(), (Split{"0", "24", "0", "8065495"})) << "no move past the frame";
    ClickSpinner(form->UpDown1, true, 24);
    EXPECT_EQ(Shown(), (Split{"24", "0", "8065495", "0"}));
    ClickSpinner(form->UpDown1, true);
    EXPECT_EQ(Shown(), (Split{"24", "0", "8065495", "0"})) << "no move past the frame";
}

// A window system that queues every key of the read before the program
// handles any (a keyboard-wedge reader, a quick typist, a busy machine): each
// full stop still moves on before the digit behind it is handled.
TEST_F(LiveDecodingTest, ReadQueuedWholeBeforeAnyKeyIsHandledLandsByteForByte) {
    Restart({"/D"});
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), Field(1));
    testsupport::QueueKeys(Widget(*form), "26.0.0.128.235.136.189");
    QApplication::processEvents();
    QApplication::processEvents();
    const std::vector<std::string> bytes{"26", "0", "0", "128", "235", "136", "189"};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(Field(i)->text().toStdString(), bytes[static_cast<std::size_t>(i - 1)]) << i;
    }
    EXPECT_EQ(Focused(), Field(7));
    EXPECT_EQ(Shown(), (Split{"12", "12", "1969", "471"}));
}

// On a French keyboard without a numeric keypad the digits and the full stop
// are all typed with Shift held (Shift+; gives the full stop), and AltGr gives
// characters on other layouts: the full stop moves on to the next field
// whatever was held to type it. A Tab the user presses still goes back with
// Shift and nowhere with Ctrl or Alt.
TEST_F(LiveDecodingTest, FullStopTypedWithModifiersMovesOnAsTheTabKeyDoesWithout) {
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), Field(1));
    for (const char key : std::string("26.0.0.128.235.136.189")) {
        QTest::keyClick(Focused(), key, Qt::ShiftModifier);
        QApplication::processEvents();
    }
    EXPECT_EQ(Focused(), Field(7));
    EXPECT_EQ(Shown(), (Split{"12", "12", "1969", "471"}));
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), Field(6)) << "Shift+Tab goes back";
    Press(Qt::Key_Tab, Qt::ControlModifier);
    Press(Qt::Key_Tab, Qt::AltModifier);
    EXPECT_EQ(Focused(), Field(6)) << "Ctrl+Tab and Alt+Tab move nothing";
    Press(Qt::Key_Home);
    QTest::keyClick(Focused(), '.', Qt::GroupSwitchModifier);
    QApplication::processEvents();
    EXPECT_EQ(Focused(), Field(7)) << "a full stop typed with AltGr moves on too";
    EXPECT_EQ(Field(6)->text(), "136");
}

// Typing or pasting over a selection so that the text ends up the same is no
// change: no change handler runs, so nothing is refreshed and no box appears.
TEST_F(LiveDecodingTest, TheSameTextTypedOrPastedOverASelectionChangesNothing) {
    const struct {
        const char* what;
        std::function<void(LiveDecodingTest&)> before; // ends with the text selected
        bool paste;
        const char* text;
    } cases[] = {
        {"0 typed over the 0 of edCD1", [](LiveDecodingTest& t) { t.Press(Qt::Key_Tab); }, false,
         "0"},
        {"0 typed over edCD1 with edCD2 emptied",
         [](LiveDecodingTest& t) {
             t.ClickInto(2);
             t.Press(Qt::Key_Backspace);
             t.Press(Qt::Key_Tab, Qt::ShiftModifier);
         },
         false, "0"},
        {"0 pasted over edCD1 with edCD2 emptied",
         [](LiveDecodingTest& t) {
             t.ClickInto(2);
             t.Press(Qt::Key_Backspace);
             t.Press(Qt::Key_Tab, Qt::ShiftModifier);
         },
         true, "0"},
        {"5 pasted over the 5 of edCD3",
         [](LiveDecodingTest& t) {
             t.TypeCardRead("26.0.5");
             t.Press(Qt::Key_Home, Qt::ShiftModifier);
         },
         true, "5"},
        {"12 pasted over the count field",
         [](LiveDecodingTest& t) {
             t.TypeCardRead("26");
             t.Click(LineEdit(*t.form->edNBSC));
             t.Press(Qt::Key_End);
             t.Press(Qt::Key_Home, Qt::ShiftModifier);
         },
         true, "12"},
        {"1 typed over the selected count field",
         [](LiveDecodingTest& t) {
             t.TypeCardRead("26");
             t.Click(LineEdit(*t.form->edNBID));
             t.Press(Qt::Key_End);
             t.Press(Qt::Key_Left, Qt::ShiftModifier);
             t.Press(Qt::Key_Left, Qt::ShiftModifier);
         },
         false, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart({"/D"});
        c.before(*this);
        auto* focused = qobject_cast<QLineEdit*>(Focused());
        ASSERT_NE(focused, nullptr);
        ASSERT_EQ(focused->selectedText(), focused->text());
        ASSERT_EQ(focused->text().toStdString(), c.text);
        const std::vector<std::string> views = BinaryViews();
        const Split split = Shown();
        const std::string caption = form->GroupBox1->Caption();
        CountChanges();
        if (c.paste) {
            Paste(c.text);
        } else {
            Type(c.text);
        }
        EXPECT_EQ(focused->text().toStdString(), c.text);
        EXPECT_EQ(changes, 0) << "change handlers run";
        EXPECT_EQ(BinaryViews(), views);
        EXPECT_EQ(Shown(), split);
        EXPECT_EQ(form->GroupBox1->Caption(), caption);
    }
}

// The split after a frame length depends on what the count fields showed.
TEST_F(LiveDecodingTest, SplitResetFollowsTheFrameLengthAndWhatTheCountsShowed) {
    const struct {
        const char* what;
        std::function<void(LiveDecodingTest&)> before;
        const char* typed; // into edCD1, replacing the character(s) selected
        std::string caption, nbsc, nbid;
    } cases[] = {
        {"27 over 0", [](LiveDecodingTest&) {}, "27", "Wiegand (27 bits)", "12", "13"},
        {"7 over the 6 of 26 at 12/12",
         [](LiveDecodingTest& t) {
             t.Type("26");
             t.Press(Qt::Key_Left, Qt::ShiftModifier);
         },
         "7", "Wiegand (27 bits)", "12", "12"},
        {"5 over the 6 of 26 at 11/13",
         [](LiveDecodingTest& t) {
             t.Type("26");
             t.ClickSpinner(t.form->UpDown1, false);
             t.Field(1)->setFocus();
             t.Press(Qt::Key_End);
             t.Press(Qt::Key_Left, Qt::ShiftModifier);
         },
         "5", "Wiegand (25 bits)", "12", "11"},
        {"1 in a fresh window", [](LiveDecodingTest&) {}, "1", "Wiegand (1 bits)", "0", "0"},
        {"1 over 26 at 12/12",
         [](LiveDecodingTest& t) {
             t.Type("26");
             t.Press(Qt::Key_Home, Qt::ShiftModifier);
         },
         "1", "Wiegand (1 bits)", "0", "-1"},
        {"0 over 26 at 12/12",
         [](LiveDecodingTest& t) {
             t.Type("26");
             t.Press(Qt::Key_Home, Qt::ShiftModifier);
         },
         "0", "Wiegand", "12", "12"},
        {"255 typed digit by digit", [](LiveDecodingTest&) {}, "255", "Wiegand (255 bits)", "126",
         "127"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart({});
        Press(Qt::Key_Tab);
        c.before(*this);
        Type(c.typed);
        EXPECT_EQ(form->GroupBox1->Caption(), c.caption);
        EXPECT_EQ(form->edNBSC->Text(), c.nbsc);
        EXPECT_EQ(form->edNBID->Text(), c.nbid);
    }
}

TEST_F(LiveDecodingTest, FrameLengthZeroShowsZeroValuesAndKeepsTheCounts) {
    TypeCardRead("26.0.0.128.235.136.189");
    Click(Field(1));
    Press(Qt::Key_End);
    Press(Qt::Key_Home, Qt::ShiftModifier);
    Type("0");
    EXPECT_EQ(Shown(), (Split{"12", "12", "0", "0"}));
    // The spinner keeps to its range, now 0 to 0, and writes its field.
    ClickSpinner(form->UpDown1, true);
    EXPECT_EQ(form->edNBSC->Text(), "0");
}

// Bytes 2 to 7 hold 48 bits: a longer frame length still sets the split from
// itself, and the two fields then overlap inside those 48 bits.
TEST_F(LiveDecodingTest, AFrameLengthAbove48ReadsTheSixBytesWithOverlappingFields) {
    TypeCardRead("60.0.0.128.235.136.189");
    EXPECT_EQ(form->GroupBox1->Caption(), "Wiegand (60 bits)");
    // The system code is bits 2 to 30, the card number bits 19 to 47.
    EXPECT_EQ(Shown(), (Split{"29", "29", "258095840", "364904448"}));
}

TEST_F(LiveDecodingTest, SpinnerBeforeAnyFrameLengthMovesItsFieldOnly) {
    ClickSpinner(form->UpDown1, true);
    EXPECT_EQ(Shown(), (Split{"1", "0", "0", "0"}));
}

TEST_F(LiveDecodingTest, SpinnerWithAnEmptyFrameLengthShowsTheFailureTwice) {
    Press(Qt::Key_Tab);
    Press(Qt::Key_Backspace);
    ASSERT_EQ(Field(1)->text(), "");
    auto first = AnswerNextBox(BoxAnswer::ClickOk);
    auto second = AnswerNextBox(BoxAnswer::ClickOk);
    ClickSpinner(form->UpDown1, true);
    EXPECT_EQ(first->Caption, "TarvelWiegand");
    EXPECT_EQ(first->Text, kEmptyFieldMessage);
    EXPECT_EQ(first->Icon, toolkit::TMsgIcon::Error);
    EXPECT_EQ(second->Text, kEmptyFieldMessage);
    EXPECT_EQ(Shown(), (Split{"1", "0", "0", "0"}));
}

TEST_F(LiveDecodingTest, ValueAbove255EndsTheRefreshUnlessTheBoxIsClosed) {
    for (const BoxAnswer answer :
         {BoxAnswer::ClickOk, BoxAnswer::Enter, BoxAnswer::Space, BoxAnswer::Escape}) {
        SCOPED_TRACE(static_cast<int>(answer));
        Restart({});
        TypeCardRead("26.0.");
        auto box = AnswerNextBox(answer);
        Type("300");
        EXPECT_TRUE(box->Shown);
        EXPECT_EQ(box->Caption, "Erreur");
        EXPECT_EQ(box->Text, kRangeMessage);
        EXPECT_EQ(box->Icon, toolkit::TMsgIcon::Error);
        EXPECT_EQ(box->Buttons, std::vector<std::string>{"OK"});
        EXPECT_EQ(Field(3)->text(), "300");
        EXPECT_EQ(form->Edit3->Text(), "00011110") << "still the view of 30";
    }
}

TEST_F(LiveDecodingTest, ClosingTheRangeBoxFromItsTitleBarLetsTheValueThrough) {
    TypeCardRead("26.0.0.128.235.136.189");
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), Field(1));
    Type("30");
    auto box = AnswerNextBox(BoxAnswer::Close);
    Type("0");
    EXPECT_TRUE(box->Shown);
    EXPECT_EQ(form->Edit1->Text(), "100101100");
    EXPECT_EQ(form->GroupBox1->Caption(), "Wiegand (300 bits)");
    EXPECT_EQ(Shown().systemCodeBits, "149");
    EXPECT_EQ(Shown().cardNumberBits, "149");
}

TEST_F(LiveDecodingTest, EmptiedFieldFailsTheNextRefreshWhereItIsReached) {
    TypeCardRead("26.0.0.128.235.136.189");
    ClickInto(4);
    for (int i = 0; i < 3; ++i) {
        Press(Qt::Key_Backspace);
    }
    ASSERT_EQ(Field(4)->text(), "");
    EXPECT_EQ(form->Edit4->Text(), "00000001") << "an empty field refreshes nothing";
    auto box = AnswerNextBox(BoxAnswer::ClickOk);
    ClickInto(5);
    Press(Qt::Key_Home, Qt::ShiftModifier);
    Type("7");
    EXPECT_EQ(box->Caption, "TarvelWiegand");
    EXPECT_EQ(box->Text, kEmptyFieldMessage);
    EXPECT_EQ(Field(5)->text(), "7");
    EXPECT_EQ(form->Edit5->Text(), "11101011") << "views from byte 4 on keep their text";
}

TEST_F(LiveDecodingTest, PasteIntoAFreshWindowMeetsTheEmptyActiveField) {
    for (int i = 0; i < 3; ++i) {
        Press(Qt::Key_Tab);
    }
    ASSERT_EQ(Focused(), Field(3));
    auto box = AnswerNextBox(BoxAnswer::ClickOk);
    Paste("12");
    EXPECT_EQ(box->Text, kEmptyFieldMessage);
    EXPECT_EQ(Field(3)->text(), "12");
    EXPECT_EQ(form->Edit3->Text(), "0");
}

// Delete types nothing, so the last typed field stays edCD1 and the split is
// reset; backspace types a character into edCD5 and the split stays.
TEST_F(LiveDecodingTest, DeleteResetsTheMovedSplitBackspaceKeepsIt) {
    for (const bool withDelete : {true, false}) {
        SCOPED_TRACE(withDelete ? "Delete" : "Backspace");
        Restart({});
        TypeCardRead("0.0.0.128.235.136.189");
        Click(Field(1));
        Press(Qt::Key_End);
        Press(Qt::Key_Home, Qt::ShiftModifier);
        Type("26");
        ClickSpinner(form->UpDown1, false, 4);
        ASSERT_EQ(Shown(), (Split{"8", "16", "123", "4567"}));
        Click(Field(5));
        Press(Qt::Key_End);
        Press(withDelete ? Qt::Key_Home : Qt::Key_End);
        Press(withDelete ? Qt::Key_Delete : Qt::Key_Backspace);
        EXPECT_EQ(Field(5)->text(), withDelete ? "35" : "23");
        EXPECT_EQ(Shown().systemCodeBits, withDelete ? "12" : "8");
    }
}

TEST_F(LiveDecodingTest, MagneticPageDecodesTheTrackAndLeavesTheProximityPage) {
    TypeCardRead("26.0.0.128.235.136.189");
    ShowPage(1);
    EXPECT_EQ(form->edMagContent->Text(), "") << "nothing is computed on a page switch";
    Click(Field(1));
    Press(Qt::Key_End);
    Press(Qt::Key_Home, Qt::ShiftModifier);
    Type("67.33.9.135.101.67.33");
    EXPECT_EQ(form->edMagContent->Text(), "12345678901234");
    EXPECT_EQ(form->Edit2->Text(), "00100001");
    ShowPage(0);
    EXPECT_EQ(form->GroupBox1->Caption(), "Wiegand (26 bits)");
    EXPECT_EQ(Shown(), (Split{"12", "12", "1969", "471"}));
}

TEST_F(LiveDecodingTest, KeysThatAreNotDigitsChangeNothing) {
    TypeCardRead("26.0.0.128.235.136.18");
    QApplication::clipboard()->setText("99");
    Press(Qt::Key_V, Qt::ControlModifier);
    Type("a-.");
    EXPECT_EQ(Focused(), Field(7)) << "a full stop in the last field moves nothing";
    EXPECT_EQ(Field(7)->text(), "18");
    Type("9");
    EXPECT_EQ(Field(7)->text(), "189");
    Type("9");
    EXPECT_EQ(Field(7)->text(), "189") << "three characters at most";
}

// Pasted texts reach the parse as they are: numbers in any accepted form are
// decoded, anything else shows the failure with the text, and nothing escapes.
TEST_F(LiveDecodingTest, PastedTextsAreDecodedOrShownAsFailures) {
    const struct {
        std::string pasted;
        std::string fieldText; // what the field holds afterwards
        std::string failure;   // the error box's text, empty when none
        std::string view;      // Edit2 afterwards
    } cases[] = {
        {"$FF", "$FF", "", "11111111"},
        {"x1F", "x1F", "", "00011111"},
        {"-1", "-1", "", "00000001"},
        {"  7", "  7", "", "00000111"},
        {"+", "+", "'+' n'est pas une valeur entière correcte.", "00000000"},
        {"1 ", "1 ", "'1 ' n'est pas une valeur entière correcte.", "00000000"},
        {"é", "é", "'é' n'est pas une valeur entière correcte.", "00000000"},
        {"0x", "0x", "'0x' n'est pas une valeur entière correcte.", "00000000"},
        {"   ", "   ", "'   ' n'est pas une valeur entière correcte.", "00000000"},
        {"-", "-", "'-' n'est pas une valeur entière correcte.", "00000000"},
        {"2147483648", "", "", "00000000"}, // longer than the field: refused whole
        {"-2147483648", "", "", "00000000"},
        {"", "", "", "00000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        Restart({});
        // A 1 over the 0 refreshes the views (a 0 would leave the text, and
        // so everything, as it was).
        TypeCardRead("1.");
        Press(Qt::Key_Backspace);
        std::shared_ptr<const testsupport::SeenBox> box;
        if (!c.failure.empty()) {
            box = AnswerNextBox(BoxAnswer::Escape);
        }
        Paste(c.pasted);
        EXPECT_EQ(Field(2)->text().toStdString(), c.fieldText);
        if (box) {
            EXPECT_EQ(box->Caption, "TarvelWiegand");
            EXPECT_EQ(box->Text, c.failure);
        }
        EXPECT_EQ(form->Edit2->Text(), c.view);
    }
}
