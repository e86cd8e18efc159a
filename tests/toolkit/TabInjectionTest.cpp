// A Tab key press injected while a key is handled moves the focus right after
// that key, before any key queued behind it, and always forward: the
// modifiers held were needed to type that key (Shift gives the full stop on a
// French keyboard), not meant for the Tab.
#include "support/ModalBoxes.h"
#include "support/QueuedKeys.h"
#include "support/Windows.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/WindowFunctions.h"
#include "toolkit/qt/QtAccess.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace toolkit;

namespace {

class TabInjectionTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        form.SetClientSize(250, 100);
        form.SetKeyPreview(true);
        for (const char* name : {"edCD1", "edCD2", "edCD3"}) {
            auto* field = form.Create<TEdit>(name, form);
            field->SetBounds(16 + 32 * static_cast<int>(fields.size()), 10, 25, 21);
            field->SetText("0");
            fields.push_back(field);
        }
        form.SetTabOrder({fields[0], fields[1], fields[2]});
        // The full stop moves on, whatever modifiers are held with it.
        form.OnKeyDown = [](TComponent*, int& key, TShiftState) {
            if (key == Qt::Key_Period) {
                InjectTabKeyPress();
            }
        };
        ASSERT_TRUE(testsupport::ShowActive(form));
        fields[1]->SetFocus();
        ASSERT_TRUE(fields[1]->Focused());
    }

    TForm form;
    std::vector<TEdit*> fields;
};

struct InjectionCase {
    const char* name;
    Qt::KeyboardModifiers held;
    int focusAfter;       // index of the field that has the focus afterwards
    const char* textLeft; // what the key left in the field it was pressed in
};

class TabInjectionModifiersTest : public TabInjectionTest,
                                  public ::testing::WithParamInterface<InjectionCase> {};

TEST_P(TabInjectionModifiersTest, MovesTheFocusOnceTheKeyHasBeenHandled) {
    QTest::keyClick(LineEdit(*fields[1]), Qt::Key_Period, GetParam().held);
    TEdit* focused = fields[static_cast<std::size_t>(GetParam().focusAfter)];
    EXPECT_TRUE(focused->Focused()) << "moved before the key press returned";
    if (focused != fields[1]) {
        EXPECT_EQ(LineEdit(*focused)->selectedText(), "0") << "entered as by the Tab key";
        EXPECT_EQ(fields[1]->Text(), GetParam().textLeft)
            << "the key itself went where it was pressed";
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(focused->Focused()) << "and nothing moves it later";
}

INSTANTIATE_TEST_SUITE_P(Modifiers, TabInjectionModifiersTest,
                         ::testing::Values(InjectionCase{"None", Qt::NoModifier, 2, "0."},
                                           InjectionCase{"Shift", Qt::ShiftModifier, 2, "0."},
                                           InjectionCase{"AltGr", Qt::GroupSwitchModifier, 2, "0."},
                                           // Keys that type nothing in a field
                                           InjectionCase{"Ctrl", Qt::ControlModifier, 2, "0"},
                                           InjectionCase{"Alt", Qt::AltModifier, 2, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys the window system has queued are handled before anything posted: the
// digit after the full stop must still reach the next field.
TEST_F(TabInjectionTest, TheKeyQueuedBehindGoesToTheNextField) {
    LineEdit(*fields[1])->selectAll();
    testsupport::QueueKeys(Widget(*fields[1]), "4.5");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(fields[1]->Text(), "4.");
    EXPECT_EQ(fields[2]->Text(), "5");
    EXPECT_TRUE(fields[2]->Focused());
}

// Outside any key press there is nothing to wait for: the Tab follows what is
// being handled now.
TEST_F(TabInjectionTest, InjectedOutsideAKeyPressItStillMovesTheFocus) {
    InjectTabKeyPress();
    EXPECT_TRUE(fields[1]->Focused());
    QCoreApplication::processEvents();
    EXPECT_TRUE(fields[2]->Focused());
}

} // namespace
