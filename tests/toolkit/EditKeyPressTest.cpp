// The characters an edit field's key-press notification reports for real
// keystrokes, and what a handler's answer does to the field.
#include "support/ModalBoxes.h"
#include "support/Windows.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtAccess.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace toolkit;

namespace {

// Sets up a focused field holding "12" whose handler first records the character in `typed` and
// then offers it to `replace`. `typed` therefore shows what the key produced, not what a test
// turned it into.
class EditKeyPressTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        form.SetClientSize(200, 100);
        edit = form.Create<TEdit>("edCD1", form);
        edit->SetBounds(10, 10, 60, 21);
        edit->SetText("12");
        edit->OnKeyPress = [this](TComponent* sender, char32_t& key) {
            EXPECT_EQ(sender, edit);
            typed += key;
            // Calling an empty std::function would throw, so a test that sets no replacement lets
            // characters through unchanged.
            if (replace) {
                replace(key);
            }
        };
        ASSERT_TRUE(testsupport::ShowActive(form));
        edit->SetFocus();
        ASSERT_TRUE(edit->Focused());
    }

    QLineEdit* Field() const { return LineEdit(*edit); }

    TForm form;
    TEdit* edit = nullptr;
    std::u32string typed;
    std::function<void(char32_t&)> replace;
};

// One keystroke and the characters the handler should see for it. What the key does to the field's
// text is not checked here.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::u32string typed; // empty: no key-press notification at all
};

class TypedCharacterTest : public EditKeyPressTest,
                           public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TypedCharacterTest, ReportsTheCharacterTheKeyTypes) {
    QTest::keyClick(Field(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(typed, GetParam().typed);
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;

// Ctrl with a letter reports the letter's place in the alphabet: C is the 3rd (0x03), V the 22nd
// (0x16), X the 24th (0x18) and Z the 26th (0x1a). Shift makes no difference to Ctrl+V. Return and
// the keypad's Enter both report a carriage return. Delete, the cursor keys, F2, Tab and
// Shift+Insert report nothing, so a handler cannot stop a Shift+Insert paste by discarding a
// character.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedCharacterTest,
    ::testing::Values(
        KeyCase{"Digit", Qt::Key_5, None, U"5"}, KeyCase{"Letter", Qt::Key_A, None, U"a"},
        KeyCase{"FullStop", Qt::Key_Period, None, U"."},
        KeyCase{"Backspace", Qt::Key_Backspace, None, U"\b"},
        KeyCase{"Return", Qt::Key_Return, None, U"\r"},
        KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, U"\r"},
        KeyCase{"Escape", Qt::Key_Escape, None, U"\x1b"},
        KeyCase{"CtrlC", Qt::Key_C, Ctrl, U"\x03"}, KeyCase{"CtrlV", Qt::Key_V, Ctrl, U"\x16"},
        KeyCase{"CtrlShiftV", Qt::Key_V, Ctrl | Qt::ShiftModifier, U"\x16"},
        KeyCase{"CtrlX", Qt::Key_X, Ctrl, U"\x18"}, KeyCase{"CtrlZ", Qt::Key_Z, Ctrl, U"\x1a"},
        KeyCase{"Delete", Qt::Key_Delete, None, U""}, KeyCase{"Left", Qt::Key_Left, None, U""},
        KeyCase{"Right", Qt::Key_Right, None, U""}, KeyCase{"Home", Qt::Key_Home, None, U""},
        KeyCase{"End", Qt::Key_End, None, U""}, KeyCase{"ShiftAlone", Qt::Key_Shift, None, U""},
        KeyCase{"ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier, U""},
        KeyCase{"F2", Qt::Key_F2, None, U""}, KeyCase{"Tab", Qt::Key_Tab, None, U""},
        KeyCase{"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier, U""}),
    [](const auto& info) { return std::string(info.param.name); });

// `expected` is the whole text after "99" is pasted behind "12", with the control character either
// let through or discarded.
struct PasteByCtrlV {
    const char* name;
    bool discard;
    std::string expected;
};

class CtrlVTest : public EditKeyPressTest, public ::testing::WithParamInterface<PasteByCtrlV> {};

TEST_P(CtrlVTest, PastesOnlyWhenTheCharacterIsLetThrough) {
    if (GetParam().discard) {
        replace = [](char32_t& key) { key = 0; };
    }
    QGuiApplication::clipboard()->setText("99");
    // End moves the cursor behind the "12" and drops any selection, which the paste would
    // otherwise replace. Let through, the paste then gives "1299".
    QTest::keyClick(Field(), Qt::Key_End);
    QTest::keyClick(Field(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Handler, CtrlVTest,
                         ::testing::Values(PasteByCtrlV{"LetThrough", false, "1299"},
                                           PasteByCtrlV{"Discarded", true, "12"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditKeyPressTest, ADiscardedCharacterChangesNothing) {
    replace = [](char32_t& key) { key = 0; };
    int changes = 0;
    // Attached after SetUp has written "12", so that first text is not counted.
    edit->OnChange = [&](TComponent*) { ++changes; };
    QTest::keyClicks(Field(), "3.");
    // Backspace is reported as a character too, so a handler that discards it also prevents the
    // deletion.
    QTest::keyClick(Field(), Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "12");
    EXPECT_EQ(changes, 0);
}

TEST_F(EditKeyPressTest, AltWithALetterTypesNothing) {
    QTest::keyClick(Field(), Qt::Key_End);
    QTest::keyClick(Field(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(edit->Text(), "12");
    // End reports no character either, so an empty record covers both keystrokes.
    EXPECT_EQ(typed, U"");
}

TEST_F(EditKeyPressTest, AReplacedCharacterIsTypedInstead) {
    replace = [](char32_t& key) {
        if (key == U'.') {
            key = U'5';
        } else if (key == U'x') {
            // A replacement may be a control character: the backspace takes the place of the 'x'
            // and deletes the last character, turning "125" back into "12".
            key = U'\b';
        }
    };
    QTest::keyClick(Field(), Qt::Key_End);
    QTest::keyClick(Field(), Qt::Key_Period);
    EXPECT_EQ(edit->Text(), "125");
    QTest::keyClick(Field(), Qt::Key_X);
    EXPECT_EQ(edit->Text(), "12");
    EXPECT_EQ(typed, U".x") << "the replacement is not reported as another key press";
}

} // namespace
