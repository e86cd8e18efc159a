// Change notifications and the typing limit of an edit field, driven by
// keystrokes into a real QLineEdit.
#include "toolkit/Edit.h"

#include "support/ModalBoxes.h"
#include "support/Windows.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtAccess.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

using namespace toolkit;

namespace {

// Gives each test an empty, focused field on an active form and counts its changes. A test that
// assigns its own OnChange replaces the counting handler and must count for itself.
class EditTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        form.SetClientSize(200, 100);
        edit = form.Create<TEdit>("edCD1", form);
        edit->SetBounds(10, 10, 60, 21);
        edit->OnChange = [this](TComponent* sender) {
            EXPECT_EQ(sender, edit);
            ++changes;
        };
        ASSERT_TRUE(testsupport::ShowActive(form));
        edit->SetFocus();
        ASSERT_TRUE(edit->Focused());
    }

    QLineEdit* Field() const { return LineEdit(*edit); }

    // Pastes with Shift+Insert, which raises no key-press notification, so the paste does not
    // depend on a key-press handler. It overwrites the clipboard.
    void Paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(Field(), Qt::Key_Insert, Qt::ShiftModifier);
    }

    TForm form;
    TEdit* edit = nullptr;
    int changes = 0;
};

TEST_F(EditTest, SettingATextRaisesChangeBeforeReturningAndOnlyWhenItDiffers) {
    edit->SetText("12");
    // The count is read straight after the setter, with no event processing in between, so the
    // handler must have run inside SetText.
    EXPECT_EQ(changes, 1);
    edit->SetText("12");
    EXPECT_EQ(changes, 1);
    edit->SetText("");
    EXPECT_EQ(changes, 2);
}

TEST_F(EditTest, TypingDeletingAndPastingEachRaiseOneChange) {
    QTest::keyClicks(Field(), "12");
    EXPECT_EQ(changes, 2);
    QTest::keyClick(Field(), Qt::Key_Backspace);
    EXPECT_EQ(changes, 3);
    // After the Backspace a "1" is left with the cursor behind it. Home moves in front of it,
    // without counting as a change, so that Delete has something to remove.
    QTest::keyClick(Field(), Qt::Key_Home);
    QTest::keyClick(Field(), Qt::Key_Delete);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(changes, 4);
    QTest::keyClick(Field(), Qt::Key_Delete); // nothing left to delete
    EXPECT_EQ(changes, 4);
    Paste("34");
    EXPECT_EQ(edit->Text(), "34");
    // Two characters arrive in one paste and count as one change, where typing "12" counted two.
    EXPECT_EQ(changes, 5);
}

// Qt reports any edit that replaces a selection; the field reports only a
// text that differs from the one it last saw.
TEST_F(EditTest, TheSameTextTypedOrPastedOverASelectionRaisesNoChange) {
    // Here `edit` is the text to enter, not the fixture's field. The typed cases use one character
    // because typing "12" over a selected "12" would pass through "1" and so raise two changes.
    const struct {
        const char* what;
        const char* before;
        bool paste;
        const char* edit;
        int expectedChanges;
    } cases[] = {
        {"typed, same", "0", false, "0", 0},
        {"pasted, same", "5", true, "5", 0},
        {"pasted, two characters, same", "12", true, "12", 0},
        {"typed, different", "0", false, "7", 1},
        {"pasted, different", "5", true, "6", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        edit->SetText(c.before);
        Field()->selectAll();
        // Setting the starting text may itself have raised a change, such as from empty to "0" in
        // the first case, so counting begins here.
        changes = 0;
        if (c.paste) {
            Paste(c.edit);
        } else {
            QTest::keyClicks(Field(), c.edit);
        }
        EXPECT_EQ(edit->Text(), c.edit);
        EXPECT_EQ(changes, c.expectedChanges);
    }
}

TEST_F(EditTest, ChainsOfChangeHandlersEndOnAnUnchangedText) {
    auto* mirror = form.Create<TEdit>("Mirror", form);
    int mirrorChanges = 0;
    edit->OnChange = [&](TComponent*) {
        ++changes;
        mirror->SetText(edit->Text());
    };
    mirror->OnChange = [&](TComponent*) {
        ++mirrorChanges;
        edit->SetText(mirror->Text()); // the same text: raises nothing
    };
    // Typing 7 changes the field, whose handler writes "7" into the mirror, whose handler writes
    // "7" back. The chain stops there only if the field already counts "7" as seen while its own
    // handler is running; otherwise the two would keep calling each other.
    QTest::keyClick(Field(), Qt::Key_7);
    EXPECT_EQ(mirror->Text(), "7");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(mirrorChanges, 1);
}

TEST_F(EditTest, TextSetByCodeIsShownWholeBeyondTheTypingLimit) {
    edit->SetMaxLength(3);
    edit->SetText("12345");
    // A maximum length of 3 set on the QLineEdit itself would cut this to "123", so the limit has
    // to be applied to what is typed and not to what code sets.
    EXPECT_EQ(edit->Text(), "12345");
    QTest::keyClick(Field(), Qt::Key_End);
    QTest::keyClick(Field(), Qt::Key_6);
    EXPECT_EQ(edit->Text(), "12345") << "typing must not grow an over-long text";
    QTest::keyClick(Field(), Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "1234") << "deleting from it still works";
}

TEST_F(EditTest, TypingStopsAtTheLimit) {
    edit->SetMaxLength(3);
    edit->SetText("12");
    QTest::keyClick(Field(), Qt::Key_End);
    // Only the 3 fits behind "12"; the 4 and the 5 are refused.
    QTest::keyClicks(Field(), "345");
    EXPECT_EQ(edit->Text(), "123");
    Field()->selectAll();
    // The field is full, but the selected three characters go as the 9 comes in, so the result has
    // length 1 and is within the limit.
    QTest::keyClick(Field(), Qt::Key_9);
    EXPECT_EQ(edit->Text(), "9") << "typing over a selection replaces it";
}

// An empty `expected` means that the paste is refused.
struct PasteCase {
    const char* name;
    QString clipboard;
    std::string expected;
};

class EditPasteTest : public EditTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(EditPasteTest, APasteBeyondTheLimitIsRefusedWhole) {
    edit->SetMaxLength(3);
    edit->SetText("");
    changes = 0;
    Paste(GetParam().clipboard);
    EXPECT_EQ(edit->Text(), GetParam().expected);
    // The expected count follows from the text: a refused paste leaves the field empty and raises
    // nothing, an accepted one raises a single change.
    EXPECT_EQ(changes, GetParam().expected.empty() ? 0 : 1);
}

// With a limit of 3, two and three characters go in. Five are dropped altogether, not shortened to
// "987".
INSTANTIATE_TEST_SUITE_P(Limit3, EditPasteTest,
                         ::testing::Values(PasteCase{"Fits", "98", "98"},
                                           PasteCase{"FillsTheLimit", "987", "987"},
                                           PasteCase{"Exceeds", "98765", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditTest, AReadOnlyFieldTakesTheFocusByClickAndRaisesKeyPressesButKeepsItsText) {
    auto* display = form.Create<TEdit>("edSC", form);
    display->SetBounds(10, 40, 60, 21);
    display->SetText("0");
    display->SetReadOnly(true);
    display->SetTabStop(false);
    // The form is already on screen, and Qt keeps a child added to a visible parent hidden until
    // it is shown. Without this the click could not reach the field.
    display->SetVisible(true);
    std::u32string typed;
    display->OnKeyPress = [&](TComponent*, char32_t& key) { typed += key; };
    ASSERT_TRUE(testsupport::FocusByClick(LineEdit(*display)));
    QTest::keyClick(LineEdit(*display), Qt::Key_7);
    EXPECT_EQ(typed, U"7");
    EXPECT_EQ(display->Text(), "0");
}

// The undo history is emptied now and then, so memory stays flat however long
// the field is typed into; what the user sees is untouched.
TEST_F(EditTest, LongTypingEmptiesTheUndoHistoryButKeepsTextCursorAndSelection) {
    QLineEdit* field = LineEdit(*edit);
    edit->SetText("1234");
    field->end(false);
    // Each round types a 5 and deletes it again, so 256 keystrokes fill the undo history while the
    // text ends as "1234".
    for (int i = 0; i < 128; ++i) {
        QTest::keyClick(field, Qt::Key_5);
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    // Selects the "4" and leaves the cursor in front of it, so that a lost selection or a moved
    // cursor would be noticed below.
    QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_TRUE(field->isUndoAvailable());
    const QString text = field->text();
    const int cursor = field->cursorPosition();
    const QString selected = field->selectedText();
    // The history is still there before this call and gone after it: the emptying waits until
    // events are processed.
    QApplication::processEvents();
    EXPECT_FALSE(field->isUndoAvailable());
    EXPECT_EQ(field->text(), text);
    EXPECT_EQ(field->cursorPosition(), cursor);
    EXPECT_EQ(field->selectedText(), selected);
    EXPECT_EQ(selected, "4");
    // A further keystroke must be undoable again, so undo is emptied and not switched off.
    QTest::keyClick(field, Qt::Key_7);
    EXPECT_TRUE(field->isUndoAvailable());
}

TEST_F(EditTest, EnteringByKeyboardSelectsTheTextButAClickDoesNot) {
    auto* next = form.Create<TEdit>("Next", form);
    next->SetBounds(10, 40, 60, 21);
    next->SetText("26");
    next->SetVisible(true);
    form.SetTabOrder({edit, next});
    QTest::keyClick(Field(), Qt::Key_Tab);
    ASSERT_TRUE(next->Focused());
    EXPECT_EQ(LineEdit(*next)->selectedText(), "26");

    // The focus has to leave the second field first, or the click would not be entering it.
    edit->SetFocus();
    ASSERT_TRUE(testsupport::FocusByClick(LineEdit(*next)));
    EXPECT_FALSE(LineEdit(*next)->hasSelectedText());
}

// Lets the result of a failed lookup by name be passed on without a null check.
TEST(TextOf, AMissingFieldHasAnEmptyText) {
    EXPECT_EQ(TextOf(nullptr), "");
}

} // namespace
