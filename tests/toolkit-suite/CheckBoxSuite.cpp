// A check box: a click and a state set by code notify alike, only on a real
// change; a disabled box takes no click.
#include "UserActions.h"

#include <gtest/gtest.h>

using namespace toolkit;
using namespace toolkitsuite;

namespace {

TEST(CheckBoxSuite, AClickAndAChangedStateNotifyAlikeTheSameStateNotAtAll) {
    TForm form{"Form"};
    TCheckBox* box = form.Create<TCheckBox>("chkAlwaysOnTop", form);
    box->SetBounds(8, 8, 97, 17);
    box->SetCaption("Toujours visible");
    int clicks = 0;
    box->OnClick = [&](TComponent* sender) {
        EXPECT_EQ(sender, box);
        ++clicks;
    };
    ShowForm(form);
    box->SetChecked(false);
    EXPECT_EQ(clicks, 0) << "unchecked already";
    Click(*box);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 1);
    box->SetChecked(false);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 2);
    box->SetEnabled(false);
    Click(*box);
    EXPECT_FALSE(box->Checked()) << "disabled";
    EXPECT_EQ(clicks, 2);
}

} // namespace
