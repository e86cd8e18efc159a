// A form: the show handler runs before the window is shown, once per showing;
// with key preview its key handler sees a key before the focused control and
// may swallow it; failures in any handler are shown once and the code that
// raised the notification carries on.
#include "UserActions.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace toolkit;
using namespace toolkitsuite;

namespace {

TEST(FormSuite, TheShowHandlerRunsBeforeTheWindowIsShownAndOnlyWhenItIsNotShownYet) {
    TForm form{"Form"};
    form.SetClientSize(250, 343);
    int shows = 0;
    form.OnShow = [&](TComponent* sender) {
        EXPECT_EQ(sender, &form);
        EXPECT_FALSE(form.Visible()) << "not shown yet";
        ++shows;
        form.SetOuterHeight(260);
    };
    form.Show();
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.ClientHeight(), 233) << "the height the handler set";
    form.Show();
    EXPECT_EQ(shows, 1) << "shown already";
}

class KeyPreviewSuite : public ::testing::Test {
protected:
    KeyPreviewSuite() {
        form.SetClientSize(250, 100);
        edit = form.Create<TEdit>("edCD1", form);
        edit->SetBounds(16, 16, 41, 21);
        form.SetTabOrder({edit});
        edit->OnKeyPress = [this](TComponent*, char32_t& key) { typed.push_back(key); };
        form.OnKeyDown = [this](TComponent* sender, int& key, TShiftState) {
            EXPECT_EQ(sender, &form);
            previewed.push_back(key);
            if (key == 'X') {
                key = 0;
            }
        };
        ShowForm(form);
        edit->SetFocus();
    }

    TForm form{"Form"};
    TEdit* edit = nullptr;
    std::vector<int> previewed;
    std::vector<char32_t> typed;
};

TEST_F(KeyPreviewSuite, WithKeyPreviewTheFormSeesTheKeyFirstAndMaySwallowIt) {
    form.SetKeyPreview(true);
    PressKey(*edit, 'A');
    PressKey(*edit, 'X');
    EXPECT_EQ(previewed, (std::vector<int>{'A', 'X'}));
    EXPECT_EQ(typed, (std::vector<char32_t>{U'a'})) << "X was swallowed";
    EXPECT_EQ(edit->Text(), "a");
}

TEST_F(KeyPreviewSuite, WithoutKeyPreviewTheKeyGoesStraightToTheControl) {
    PressKey(*edit, 'X');
    EXPECT_TRUE(previewed.empty());
    EXPECT_EQ(typed, (std::vector<char32_t>{U'x'}));
}

// The failure's message gets its full stop; the setting returns normally and
// the text stays set.
TEST(FailureSuite, AFailureInAHandlerIsShownOnceAndTheCodeThatRaisedItCarriesOn) {
    TForm form{"Form"};
    TEdit* edit = form.Create<TEdit>("edCD1", form);
    TEdit* other = form.Create<TEdit>("edCD2", form);
    edit->OnChange = [&](TComponent*) {
        other->SetText("1");
        other->SetText("2");
    };
    int otherChanges = 0;
    other->OnChange = [&](TComponent*) {
        ++otherChanges;
        throw std::runtime_error("'' n'est pas une valeur entière correcte");
    };
    const std::vector<SeenBox> boxes = AnsweringBoxes(3, [&] { edit->SetText("26"); });
    ASSERT_EQ(boxes.size(), 2U) << "one box for each failed handler";
    EXPECT_EQ(boxes[0].Text, "'' n'est pas une valeur entière correcte.");
    EXPECT_EQ(otherChanges, 2) << "the handler that set the text carried on";
    EXPECT_EQ(edit->Text(), "26");
    EXPECT_EQ(other->Text(), "2");
}

} // namespace
