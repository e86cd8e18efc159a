// With key preview on, the form's key-down handler sees each key aimed at its
// focused control before that control does, except the keys that move the
// focus or switch pages.
#include "support/ModalBoxes.h"
#include "support/Windows.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/MessageBox.h"
#include "toolkit/qt/QtAccess.h"

#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace toolkit;

namespace {

// Types into an edit field on a previewing form and records what the form's key-down handler and
// the field's key-press handler receive. Both append to events, so its order shows who saw a key
// first, while downKeys keeps the bare codes. A test sends keys to the line edit behind field,
// which setup has focused, and then checks these records. Setting swallow before the key is sent
// makes the form consume that one code.
class KeyPreviewTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        form.SetClientSize(200, 100);
        form.SetKeyPreview(true);
        form.OnKeyDown = [this](TComponent* sender, int& key, TShiftState shift) {
            EXPECT_EQ(sender, &form);
            downKeys.push_back(key);
            // The suffixes follow the code, so Shift+A is noted as "down 65+S" and the tables
            // below can match whole strings.
            events.push_back("down " + std::to_string(key) + (shift.Shift ? "+S" : "") +
                             (shift.Ctrl ? "+C" : ""));
            if (key == swallow) {
                // The key is passed by reference, and writing 0 to it tells the toolkit that the
                // form has used it up. It was recorded above, so even a swallowed key leaves its
                // "down" entry.
                key = 0;
            }
        };
        field = form.Create<TEdit>("edCD1", form);
        field->SetBounds(16, 10, 40, 21);
        field->OnKeyPress = [this](TComponent*, char32_t& key) {
            // The number here is the character, not the key code, though for Escape both are 27.
            events.push_back("press " + std::to_string(static_cast<int>(key)));
        };
        next = form.Create<TEdit>("edCD2", form);
        next->SetBounds(60, 10, 40, 21);
        form.SetTabOrder({field, next});
        ASSERT_TRUE(testsupport::ShowActive(form));
        field->SetFocus();
        // Preview concerns keys aimed at the focused control, so without focus in the field the
        // tests would prove nothing.
        ASSERT_TRUE(field->Focused());
    }

    TForm form;
    TEdit* field = nullptr;
    TEdit* next = nullptr;
    std::vector<std::string> events;
    std::vector<int> downKeys;
    // Equals none of the codes the tests send, so nothing is swallowed until a test sets it.
    int swallow = -1;
};

TEST_F(KeyPreviewTest, TheFormSeesEscapeBeforeTheField) {
    QTest::keyClick(LineEdit(*field), Qt::Key_Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"down 27", "press 27"}))
        << "once, although the field leaves Escape to its parents";
}

// The name becomes part of the test's name, where googletest accepts only letters, digits and
// underscores. The last member is the complete entry expected in events.
struct KeyCodeCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* seen;
};

class KeyCodeTest : public KeyPreviewTest, public ::testing::WithParamInterface<KeyCodeCase> {};

TEST_P(KeyCodeTest, ReportsTheKeyCode) {
    QTest::keyClick(LineEdit(*field), GetParam().key, GetParam().modifiers);
    // Searches the list instead of comparing all of it, because the field's own press entry or the
    // down entry of Shift itself may stand beside the expected one.
    EXPECT_NE(std::find(events.begin(), events.end(), GetParam().seen), events.end())
        << "not among: " << ::testing::PrintToString(events);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodeTest,
    ::testing::Values(KeyCodeCase{"Return", Qt::Key_Return, Qt::NoModifier, "down 13"},
                      KeyCodeCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, "down 8"},
                      KeyCodeCase{"Space", Qt::Key_Space, Qt::NoModifier, "down 32"},
                      KeyCodeCase{"Left", Qt::Key_Left, Qt::NoModifier, "down 37"},
                      KeyCodeCase{"Down", Qt::Key_Down, Qt::NoModifier, "down 40"},
                      KeyCodeCase{"LetterAsUpperCase", Qt::Key_A, Qt::NoModifier, "down 65"},
                      KeyCodeCase{"Digit", Qt::Key_7, Qt::NoModifier, "down 55"},
                      KeyCodeCase{"ShiftedLetter", Qt::Key_A, Qt::ShiftModifier, "down 65+S"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyPreviewTest, ASwallowedKeyNeverReachesTheField) {
    // 'A' is 65, the code the form gets for this key with or without Shift.
    swallow = 'A';
    QTest::keyClick(LineEdit(*field), Qt::Key_A);
    EXPECT_EQ(events, std::vector<std::string>{"down 65"});
    EXPECT_EQ(field->Text(), "");
}

struct NavigationCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class NavigationKeyTest : public KeyPreviewTest,
                          public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigationKeyTest, NeverReachesTheForm) {
    QTest::keyClick(LineEdit(*field), GetParam().key, GetParam().modifiers);
    // Only the presses of Shift and Ctrl themselves come through.
    for (const int key : downKeys) {
        // For plain Tab no modifier is pressed, so the list may be empty and the loop then has
        // nothing to check.
        EXPECT_TRUE(key == Qt::Key_Shift || key == Qt::Key_Control) << key;
    }
    for (const std::string& event : events) {
        // With position 0, rfind can match only at the very start, so it returns 0 just for
        // entries that begin with "press".
        EXPECT_NE(event.rfind("press", 0), 0u) << "the field reported a key press: " << event;
    }
}

// Qt reports Tab with Shift held as Key_Backtab, so the backward cases send that key together with
// the modifier.
INSTANTIATE_TEST_SUITE_P(
    Keys, NavigationKeyTest,
    ::testing::Values(NavigationCase{"Tab", Qt::Key_Tab, Qt::NoModifier},
                      NavigationCase{"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier},
                      NavigationCase{"CtrlTab", Qt::Key_Tab, Qt::ControlModifier},
                      NavigationCase{"CtrlShiftTab", Qt::Key_Backtab,
                                     Qt::ControlModifier | Qt::ShiftModifier}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyPreviewTest, KeysAimedAtAModalBoxAreNotPreviewed) {
    // Must come before ShowOkBox, which does not return until the box is answered. If the form saw
    // the Escape sent to the box, events would hold "down 27".
    const auto box = testsupport::AnswerNextBox(testsupport::BoxAnswer::Escape);
    ShowOkBox("Erreur", "La valeur doit être inférieure à 256.", TMsgIcon::Error);
    EXPECT_TRUE(box->Shown);
    EXPECT_TRUE(events.empty());
}

} // namespace
