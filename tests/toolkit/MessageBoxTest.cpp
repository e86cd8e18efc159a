// The modal box: each way of answering it, as the user would.
#include "toolkit/MessageBox.h"

#include "support/ModalBoxes.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace toolkit;
using testsupport::AnswerNextBox;
using testsupport::BoxAnswer;

namespace {

// Opens modal boxes and checks the result that each kind of answer gives. The call that shows a
// box blocks, so a test first arranges the answer with AnswerNextBox and keeps the record it
// returns, which is filled in while the box is up. After the call it compares the returned result
// with the case's expected value and the record with what was asked for. The two parameterized
// suites share this case type, one for a single OK button and one for a Yes/No pair.
struct AnswerCase {
    const char* name;
    BoxAnswer answer;
    TModalResult expected;
};

class OkBoxTest : public testsupport::GuiTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(OkBoxTest, ReturnsWhatTheAnswerChose) {
    const auto box = AnswerNextBox(GetParam().answer);
    const TModalResult result =
        ShowOkBox("Erreur", "La valeur doit être inférieure à 256.", TMsgIcon::Error);
    EXPECT_EQ(result, GetParam().expected);
    // Stops the test if no box came up, since the fields checked below describe the box that was
    // shown.
    ASSERT_TRUE(box->Shown);
    EXPECT_EQ(box->Caption, "Erreur");
    EXPECT_EQ(box->Text, "La valeur doit être inférieure à 256.");
    EXPECT_EQ(box->Icon, TMsgIcon::Error);
    EXPECT_EQ(box->Buttons, std::vector<std::string>{"OK"});
}

// OK is both the default and the cancel button; only the window's close
// command tells "closed" apart from "OK".
INSTANTIATE_TEST_SUITE_P(
    SingleOkButton, OkBoxTest,
    ::testing::Values(AnswerCase{"ClickOk", BoxAnswer::ClickOk, TModalResult::Ok},
                      AnswerCase{"Enter", BoxAnswer::Enter, TModalResult::Ok},
                      AnswerCase{"Space", BoxAnswer::Space, TModalResult::Ok},
                      AnswerCase{"Escape", BoxAnswer::Escape, TModalResult::Ok},
                      AnswerCase{"Close", BoxAnswer::Close, TModalResult::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

class YesNoBoxTest : public testsupport::GuiTest,
                     public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(YesNoBoxTest, EnterAndSpaceChooseTheDefaultEscapeTheCancelButton) {
    const auto box = AnswerNextBox(GetParam().answer);
    // The last two arguments are positions in the button list: 0 makes "Oui" the default, which
    // Enter and Space choose, and 1 makes "Non" the cancel button, which Escape chooses.
    const TModalResult result =
        ShowMessageBox("Question", "Continuer ?", TMsgIcon::Question,
                       {{"Oui", TModalResult::Yes}, {"Non", TModalResult::No}}, 0, 1);
    EXPECT_EQ(result, GetParam().expected);
    EXPECT_EQ(box->Icon, TMsgIcon::Question);
}

// Close yields Cancel although neither button carries that result, so callers of a Yes/No box must
// expect a third value.
INSTANTIATE_TEST_SUITE_P(
    DefaultYesCancelNo, YesNoBoxTest,
    ::testing::Values(AnswerCase{"Enter", BoxAnswer::Enter, TModalResult::Yes},
                      AnswerCase{"Space", BoxAnswer::Space, TModalResult::Yes},
                      AnswerCase{"Escape", BoxAnswer::Escape, TModalResult::No},
                      AnswerCase{"Close", BoxAnswer::Close, TModalResult::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

// The test support itself: a box nobody expected fails the test and is closed
// instead of hanging it.
TEST(UnexpectedBox, FailsTheTestAndIsClosed) {
    // Passes only if the call raises exactly one non-fatal failure containing this text. It also
    // has to return, which proves that the box was closed.
    EXPECT_NONFATAL_FAILURE(ShowOkBox("Surprise", "Imprévu", TMsgIcon::Information),
                            "unexpected box \"Surprise\"");
}

} // namespace
