// A check box notifies a click whenever its state changes, by the user or by
// code, and a disabled one takes no clicks.
#include "toolkit/CheckBox.h"

#include "support/ModalBoxes.h"
#include "support/Windows.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtAccess.h"

#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace toolkit;

namespace {

// Puts one check box on an active form and counts its notifications. The bounds lie inside the 200
// by 60 client area, so a simulated click at the widget's centre lands on the box.
class CheckBoxTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        form.SetClientSize(200, 60);
        check = form.Create<TCheckBox>("chkAlwaysOnTop", form);
        check->SetBounds(10, 10, 120, 17);
        check->SetCaption("Toujours visible");
        check->OnClick = [this](TComponent* sender) {
            EXPECT_EQ(sender, check);
            ++clicks;
        };
        // A fatal failure in SetUp keeps gtest from running the test body, so no test clicks into
        // an inactive window.
        ASSERT_TRUE(testsupport::ShowActive(form));
    }

    void ClickIt() { QTest::mouseClick(Widget(*check), Qt::LeftButton); }

    TForm form;
    TCheckBox* check = nullptr;
    int clicks = 0;
};

TEST_F(CheckBoxTest, SettingANewStateNotifiesLikeAClick) {
    check->SetChecked(true);
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(clicks, 1);
    check->SetChecked(false);
    EXPECT_EQ(clicks, 2);
}

TEST_F(CheckBoxTest, SettingTheCurrentStateNotifiesNothing) {
    // A new box starts unchecked, so this asks for no change.
    check->SetChecked(false);
    EXPECT_EQ(clicks, 0);
}

TEST_F(CheckBoxTest, EachClickTogglesAndNotifiesOnce) {
    ClickIt();
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(clicks, 1);
    ClickIt();
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(CheckBoxTest, ADisabledCheckBoxTakesNoClicks) {
    check->SetChecked(true);
    check->SetEnabled(false);
    // Checking the box by code has already counted one notification. Clearing the counter makes
    // the final 0 speak for the click on the disabled box alone.
    clicks = 0;
    ClickIt();
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(clicks, 0);
}

} // namespace
