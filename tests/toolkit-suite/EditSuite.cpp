// An edit field as every platform must show it to the form's handlers: a
// change raised only on a real change and before the setting returns, the key
// filter that sees each typed character and may discard or replace it.
#include "UserActions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace toolkit;
using namespace toolkitsuite;

namespace {

class EditSuite : public ::testing::Test {
protected:
    EditSuite() {
        edit = form.Create<TEdit>("edCD1", form);
        edit->SetBounds(16, 16, 41, 21);
        edit->SetText("0");
        edit->OnChange = [this](TComponent* sender) {
            EXPECT_EQ(sender, edit);
            changes.push_back(edit->Text());
        };
    }

    TForm form{"Form"};
    TEdit* edit = nullptr;
    std::vector<std::string> changes;
};

TEST_F(EditSuite, SettingADifferentTextRaisesOneChangeBeforeItReturnsTheSameTextNone) {
    edit->SetText("12");
    EXPECT_EQ(changes, (std::vector<std::string>{"12"})) << "raised before SetText returned";
    edit->SetText("12");
    EXPECT_EQ(changes.size(), 1U) << "the same text again";
    edit->SetText("");
    EXPECT_EQ(changes, (std::vector<std::string>{"12", ""}));
}

// Handlers set fields that have change handlers of their own; the chain ends
// because writing an unchanged text raises nothing.
TEST_F(EditSuite, ChainsOfHandlersEndOnAnUnchangedText) {
    TEdit* other = form.Create<TEdit>("edNBID", form);
    int otherChanges = 0;
    edit->OnChange = [&](TComponent*) { other->SetText("7"); };
    other->OnChange = [&](TComponent*) {
        ++otherChanges;
        edit->SetText("5");
    };
    edit->SetText("5");
    EXPECT_EQ(otherChanges, 1);
    EXPECT_EQ(edit->Text(), "5");
    EXPECT_EQ(other->Text(), "7");
}

TEST_F(EditSuite, TypingAndPastingRaiseAChangeOnlyWhenTheTextEndsUpDifferent) {
    ShowForm(form);
    SelectAll(*edit);
    Type(*edit, U'0');
    EXPECT_TRUE(changes.empty()) << "0 typed over the selected 0";
    PasteOver(*edit, "0");
    EXPECT_TRUE(changes.empty()) << "0 pasted over the 0";
    Type(*edit, U'4');
    PasteOver(*edit, "12");
    EXPECT_EQ(changes, (std::vector<std::string>{"04", "12"}));
}

TEST_F(EditSuite, TheKeyFilterSeesEveryTypedCharacterAndMayDiscardOrReplaceIt) {
    ShowForm(form);
    SelectAll(*edit);
    std::vector<char32_t> seen;
    edit->OnKeyPress = [&](TComponent* sender, char32_t& key) {
        EXPECT_EQ(sender, edit);
        seen.push_back(key);
        if (key == U'.' || key == 22) {
            key = 0; // the full stop and Ctrl+V
        } else if (key == U'a') {
            key = U'9';
        }
    };
    for (const char32_t key : {U'1', U'.', U'a', char32_t{22}, U'\b', U'3'}) {
        Type(*edit, key);
    }
    EXPECT_EQ(seen, (std::vector<char32_t>{U'1', U'.', U'a', 22, U'\b', U'3'}));
    EXPECT_EQ(edit->Text(), "13");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "19", "1", "13"}));
}

} // namespace
