// A spinner bound to a field: an arrow click or the Up and Down keys in the
// field ask OnChanging, then OnChangingEx with the proposal and its direction,
// and only then step the field, within the limits.
#include "UserActions.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace toolkit;
using namespace toolkitsuite;

namespace {

TEST(UpDownSuite, ArrowsAndArrowKeysAskFirstThenStepTheFieldWithinTheLimits) {
    TForm form{"Form"};
    form.SetClientSize(250, 100);
    TEdit* field = form.Create<TEdit>("edNBSC", form);
    field->SetBounds(8, 36, 41, 21);
    field->SetText("0");
    TUpDown* spinner = form.Create<TUpDown>("UpDown1", form);
    spinner->SetBounds(49, 36, 15, 21);
    spinner->SetAssociate(field);
    spinner->SetMax(2);
    std::vector<std::pair<int, TUpDownDirection>> asked;
    bool veto = false;
    spinner->OnChanging = [&](TComponent* sender, bool& allow) {
        EXPECT_EQ(sender, spinner);
        EXPECT_TRUE(allow);
        allow = !veto;
    };
    spinner->OnChangingEx = [&](TComponent*, bool&, std::int16_t proposal,
                                TUpDownDirection direction) {
        asked.emplace_back(proposal, direction);
    };
    ShowForm(form);
    field->SetFocus();

    ClickArrow(*spinner, true);
    EXPECT_EQ(field->Text(), "1");
    PressKey(*field, vk::Up);
    EXPECT_EQ(field->Text(), "2");
    PressKey(*field, vk::Up);
    EXPECT_EQ(field->Text(), "2") << "at the maximum";
    veto = true;
    ClickArrow(*spinner, false);
    EXPECT_EQ(field->Text(), "2") << "the handler refused";
    veto = false;
    PressKey(*field, vk::Down);
    EXPECT_EQ(field->Text(), "1");
    EXPECT_EQ(asked, (std::vector<std::pair<int, TUpDownDirection>>{{1, TUpDownDirection::Up},
                                                                    {2, TUpDownDirection::Up},
                                                                    {3, TUpDownDirection::None},
                                                                    {1, TUpDownDirection::Down},
                                                                    {1, TUpDownDirection::Down}}));
}

} // namespace
