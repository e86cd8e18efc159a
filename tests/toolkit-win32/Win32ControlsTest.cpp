/*
 * Drives the toolkit's controls through their own Win32 windows and checks the text and
 * notifications that come back. A test creates its controls in the fixture's form, then calls
 * toolkit setters or sends window messages. SendMessageW returns only after the window has
 * processed the message, so counters and texts can be read on the next line. The accessibility
 * test also depends on state outside its form: it expects COM to be uninitialised on its thread
 * until a client asks.
 */
#include "toolkit/CheckBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/UpDown.h"
#include "toolkit/win32/Accessibility.h"
#include "toolkit/win32/Win32Native.h"

#include <gtest/gtest.h>
#include <map>
#include <objbase.h>
#include <string>
#include <vector>

namespace toolkit {
namespace {

// A form with the controls under test, shown only where a test needs it.
class Win32ControlsTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, and with it a new form, so control names
    // such as edCD1 can be reused.
    TForm form{"Form"};

    static HWND WindowOf(const TControl& control) { return control.NativeSide().hwnd; }

    // What the user types arrives as WM_CHAR, what a paste or another
    // program sets as WM_SETTEXT: both go through the control's own window.
    static void Type(const TControl& control, wchar_t character) {
        SendMessageW(WindowOf(control), WM_CHAR, character, 0);
    }
};

TEST_F(Win32ControlsTest, AnEditReportsOnlyRealChangesWhoeverMakesThem) {
    TEdit* edit = form.Create<TEdit>("edCD1", form);
    int changes = 0;
    edit->OnChange = [&](TComponent*) { ++changes; };

    edit->SetText("12");
    edit->SetText("12");
    EXPECT_EQ(changes, 1) << "the program set the same text twice";
    SendMessageW(WindowOf(*edit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"12"));
    EXPECT_EQ(changes, 1) << "the window was given its own text again";
    SendMessageW(WindowOf(*edit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"128"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(edit->Text(), "128");
}

TEST_F(Win32ControlsTest, AChangeHandlerThatSetsTheSameTextEndsTheChain) {
    TEdit* first = form.Create<TEdit>("edNBSC", form);
    TEdit* second = form.Create<TEdit>("edNBID", form);
    int changes = 0;
    first->OnChange = [&](TComponent*) {
        ++changes;
        second->SetText("7");
    };
    second->OnChange = [&](TComponent*) {
        ++changes;
        first->SetText("5");
    };
    // The chain runs: first becomes "5" (1 change), its handler sets second to "7" (2 changes),
    // and that handler sets first to "5" again. The text is already there, so no third
    // notification comes and the recursion ends.
    first->SetText("5");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(second->Text(), "7");
}

TEST_F(Win32ControlsTest, TheKeyPressHandlerSeesEveryCharacterAndMayDiscardOrReplaceIt) {
    TEdit* edit = form.Create<TEdit>("edCD1", form);
    std::vector<char32_t> seen;
    edit->OnKeyPress = [&](TComponent*, char32_t& key) {
        seen.push_back(key);
        if (key == U'.' || key == 22) {
            // A key set to 0 is discarded, so neither the full stop nor character 22 reaches the
            // text.
            key = 0;
        } else if (key == U'a') {
            key = U'9';
        }
    };
    for (const wchar_t c : std::wstring(L"1.a")) {
        Type(*edit, c);
    }
    Type(*edit, 22); // Ctrl+V, as a control character
    // The handler records a key before altering it, so the list holds the original 'a' while the
    // field holds its replacement, '9'.
    EXPECT_EQ(seen, (std::vector<char32_t>{U'1', U'.', U'a', 22}));
    EXPECT_EQ(edit->Text(), "19");
}

TEST_F(Win32ControlsTest, TheMaximumLengthBoundsTypingButNotTheProgram) {
    TEdit* edit = form.Create<TEdit>("edCD1", form);
    edit->SetMaxLength(3);
    edit->SetText("12345");
    EXPECT_EQ(edit->Text(), "12345");
    // The field must be emptied first: with five characters it is already past its limit of 3 and
    // would take no typing. Of "2556" the first three characters then fit and the last 6 is
    // refused.
    edit->SetText("");
    for (const wchar_t c : std::wstring(L"2556")) {
        Type(*edit, c);
    }
    EXPECT_EQ(edit->Text(), "255");
}

TEST_F(Win32ControlsTest, ACheckBoxClickAndAChangedStateNotifyAlikeAndADisabledBoxTakesNoClick) {
    TCheckBox* box = form.Create<TCheckBox>("chkAlwaysOnTop", form);
    box->SetBounds(0, 0, 97, 17);
    // A button takes a click only where it can be seen.
    ShowWindow(WindowOf(form), SW_SHOWNOACTIVATE);
    int clicks = 0;
    box->OnClick = [&](TComponent*) { ++clicks; };

    box->SetChecked(false);
    EXPECT_EQ(clicks, 0) << "the state it already had";
    // BM_CLICK makes the button act as if clicked: the box becomes checked and the count 1.
    // Clearing it by code then brings the count to 2.
    SendMessageW(WindowOf(*box), BM_CLICK, 0, 0);
    EXPECT_TRUE(box->Checked());
    box->SetChecked(false);
    EXPECT_EQ(clicks, 2);

    box->SetEnabled(false);
    // The box was unchecked before it was disabled, so a click that got through would show both as
    // a checked state and as a third notification.
    SendMessageW(WindowOf(*box), BM_CLICK, 0, 0);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(Win32ControlsTest, TheArrowKeysInABoundFieldStepItsSpinnerWithinTheLimits) {
    TEdit* field = form.Create<TEdit>("edNBSC", form);
    TUpDown* spinner = form.Create<TUpDown>("UpDown1", form);
    spinner->SetAssociate(field);
    spinner->SetMax(2);
    field->SetText("1");
    std::vector<std::int16_t> proposals;
    spinner->OnChangingEx = [&](TComponent*, bool&, std::int16_t value, TUpDownDirection) {
        proposals.push_back(value);
    };
    for (const WPARAM key : {VK_UP, VK_UP, VK_DOWN}) {
        SendMessageW(WindowOf(*field), WM_KEYDOWN, key, 0);
    }
    // From "1", Up proposes 2 and the field takes it. The second Up proposes 3, which is reported
    // but exceeds the maximum of 2, so the field stays at "2". Down then proposes 1. The handler
    // leaves its bool argument alone, so it is the limit that refuses the 3.
    EXPECT_EQ(proposals, (std::vector<std::int16_t>{2, 3, 1}));
    EXPECT_EQ(field->Text(), "1");
}

TEST_F(Win32ControlsTest, EveryControlWindowCarriesItsNameForAProgramThatDrivesIt) {
    const TEdit* edit = form.Create<TEdit>("edCD7", form);
    // The window property holds a global atom, not a pointer, so the handle is narrowed to an ATOM
    // and the name is looked up from it.
    const auto atom = static_cast<ATOM>(
        reinterpret_cast<ULONG_PTR>(GetPropW(WindowOf(*edit), L"TarvelWiegand.Nom")));
    wchar_t name[32] = {};
    GlobalGetAtomNameW(atom, name, 32);
    EXPECT_STREQ(name, L"edCD7");
    wchar_t windowClass[32] = {};
    GetClassNameW(WindowOf(form), windowClass, 32);
    EXPECT_STREQ(windowClass, L"TarvelWiegandForm");
}

// Without a screen reader the program starts no COM: what a reader is to
// learn waits in each control until the first accessibility client asks.
TEST_F(Win32ControlsTest, AnnotationsWaitWithoutComUntilTheFirstAccessibilityClientAsks) {
    if (detail::AccessibilityStarted()) {
        GTEST_SKIP() << "a client asked one of the windows earlier in this run";
    }
    using Names = std::map<LONG, std::string>;
    TEdit* field = form.Create<TEdit>("edNBSC", form);
    field->SetAccessibleName("Code du site");
    field->SetHint("Entre 0 et 255");
    TUpDown* spinner = form.Create<TUpDown>("UpDown1", form);
    spinner->SetArrowNames("Plus", "Moins");
    spinner->HideFromScreenReaders();
    APTTYPE apartment{};
    APTTYPEQUALIFIER qualifier{};
    EXPECT_EQ(CoGetApartmentType(&apartment, &qualifier), CO_E_NOTINITIALIZED);
    EXPECT_EQ(field->NativeSide().accessibility.names, (Names{{CHILDID_SELF, "Code du site"}}));
    EXPECT_TRUE(field->NativeSide().accessibility.describedByHint);
    // The keys are child ids: CHILDID_SELF stands for the control itself, while 1 and 2 stand for
    // the spinner's two arrows.
    EXPECT_EQ(spinner->NativeSide().accessibility.names, (Names{{1, "Plus"}, {2, "Moins"}}));
    EXPECT_TRUE(spinner->NativeSide().accessibility.hidden);

    // WM_GETOBJECT is how an accessibility client's request reaches a window. It is sent to the
    // form alone, yet the notes waiting in both child controls must be gone afterwards.
    SendMessageW(WindowOf(form), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_EQ(CoGetApartmentType(&apartment, &qualifier), S_OK);
    for (const TControl* control :
         {static_cast<TControl*>(field), static_cast<TControl*>(spinner)}) {
        const auto& notes = control->NativeSide().accessibility;
        EXPECT_TRUE(notes.names.empty() && !notes.hidden && !notes.describedByHint)
            << "still waiting after the client asked";
    }
    TEdit* later = form.Create<TEdit>("edCD1", form);
    later->SetAccessibleName("Code de la carte");
    // Once a client has asked, a new name no longer waits in the control, so the map stays empty
    // even right after the setter.
    EXPECT_TRUE(later->NativeSide().accessibility.names.empty()) << "not sent at once";
}

} // namespace
} // namespace toolkit
