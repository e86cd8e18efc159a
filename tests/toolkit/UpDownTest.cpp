// The spinner: proposals, direction, permission and limits, stepped by real
// clicks on its arrows and by the arrow keys in its field.
#include "toolkit/UpDown.h"

#include "support/ModalBoxes.h"
#include "support/Windows.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtAccess.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace toolkit;

namespace {

// Every test starts from a form holding a read-only field and a spinner tied to it, with handlers
// that log what the spinner asks before it steps. A click or an arrow key runs those handlers, and
// the test then compares the log, the field's text and the number of text changes with what it
// expects. The log and the counters add up within a test, so a test that sets the field's text
// itself zeroes the change counter before it counts.
struct Proposal {
    bool allowed;
    std::int16_t value;
    TUpDownDirection direction;
};

class UpDownTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        form.SetClientSize(200, 100);
        field = form.Create<TEdit>("edNBSC", form);
        field->SetBounds(8, 36, 41, 21);
        field->SetText("0");
        field->SetReadOnly(true);
        field->SetTabStop(false);
        field->OnChange = [this](TComponent*) { ++fieldChanges; };
        other = form.Create<TEdit>("edCD1", form);
        other->SetBounds(8, 70, 41, 21);
        upDown = form.Create<TUpDown>("UpDown1", form);
        upDown->SetBounds(49, 36, 15, 21);
        upDown->SetAssociate(field);
        // This handler can withdraw the permission but never grant it: a false that comes in stays
        // false.
        upDown->OnChanging = [this](TComponent* sender, bool& allow) {
            EXPECT_EQ(sender, upDown);
            order += "C";
            allow = allow && allowInChanging;
        };
        // Records the permission as it arrives here, so a refusal by OnChanging shows in the
        // proposal.
        upDown->OnChangingEx = [this](TComponent*, bool& allow, std::int16_t value,
                                      TUpDownDirection direction) {
            order += "X";
            proposals.push_back({allow, value, direction});
        };
        ASSERT_TRUE(testsupport::ShowActive(form));
        // Whatever associating the spinner and showing the form wrote into the field is not
        // counted.
        fieldChanges = 0;
    }

    void ClickArrow(bool up) {
        QTest::mouseClick(up ? UpButton(*upDown) : DownButton(*upDown), Qt::LeftButton);
    }

    TForm form;
    TEdit* field = nullptr;
    TEdit* other = nullptr;
    TUpDown* upDown = nullptr;
    bool allowInChanging = true;
    std::string order;
    std::vector<Proposal> proposals;
    int fieldChanges = 0;
};

// The proposal is the shown number plus or minus one, before any limit; shownAfter is the text
// once the limits have been applied.
struct StepCase {
    const char* name;
    std::int16_t min;
    std::int16_t max;
    const char* shown;
    bool up;
    std::int16_t proposal;
    TUpDownDirection direction;
    const char* shownAfter;
};

class UpDownStepTest : public UpDownTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(UpDownStepTest, ProposesOneStepAndMovesWithinTheLimits) {
    const StepCase& step = GetParam();
    upDown->SetMin(step.min);
    upDown->SetMax(step.max);
    field->SetText(step.shown);
    fieldChanges = 0;
    ClickArrow(step.up);
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_TRUE(proposals[0].allowed);
    EXPECT_EQ(proposals[0].value, step.proposal);
    EXPECT_EQ(proposals[0].direction, step.direction);
    EXPECT_EQ(field->Text(), step.shownAfter);
    // The change handler runs once when the text differs and not at all when it stays: 30 limited
    // to 24 counts as one change, 100 staying at 100 as none.
    EXPECT_EQ(fieldChanges, std::string(step.shown) == step.shownAfter ? 0 : 1);
}

constexpr auto Up = TUpDownDirection::Up;
constexpr auto Down = TUpDownDirection::Down;
constexpr auto None = TUpDownDirection::None;

// The direction is None when the proposal lies past the limit on the side of the click. With
// limits 0 to 24, going up from 30 proposes 31, above 24, hence None; going down proposes 29, not
// below 0, hence Down, though the field still ends at 24.
INSTANTIATE_TEST_SUITE_P(
    Steps, UpDownStepTest,
    ::testing::Values(StepCase{"Up", 0, 100, "5", true, 6, Up, "6"},
                      StepCase{"Down", 0, 100, "5", false, 4, Down, "4"},
                      StepCase{"UpToTheMaximum", 0, 100, "99", true, 100, Up, "100"},
                      StepCase{"UpAtTheMaximumStays", 0, 100, "100", true, 101, None, "100"},
                      StepCase{"DownAtTheMinimumStays", 0, 100, "0", false, -1, None, "0"},
                      StepCase{"AboveTheMaximumIsLimited", 0, 24, "30", true, 31, None, "24"},
                      StepCase{"BelowTheMinimumIsLimited", 10, 24, "3", false, 2, None, "10"},
                      StepCase{"DownFromAboveTheMaximum", 0, 24, "30", false, 29, Down, "24"},
                      // Handlers get the 16-bit proposal, one past 32767 being -32768;
                      // the spinner itself does not wrap around.
                      StepCase{"SixteenBitProposalDoesNotWrapTheSpinner", 0, 32767, "32767", true,
                               -32768, None, "32767"}),
    [](const auto& info) { return std::string(info.param.name); });

// A refusal does not cut the sequence short: OnChangingEx still runs and is handed false.
TEST_F(UpDownTest, ChangingComesBeforeChangingExAndCanForbidTheStep) {
    allowInChanging = false;
    field->SetText("5");
    fieldChanges = 0;
    ClickArrow(true);
    EXPECT_EQ(order, "CX");
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_FALSE(proposals[0].allowed);
    EXPECT_EQ(field->Text(), "5");
    EXPECT_EQ(fieldChanges, 0);
}

TEST_F(UpDownTest, AFieldWithoutANumberStepsFromThePosition) {
    upDown->SetPosition(7);
    // Emptied after the position is set, so that the click finds no number and has to start from
    // 7.
    field->SetText("");
    ClickArrow(true);
    EXPECT_EQ(field->Text(), "8");
    EXPECT_EQ(upDown->Position(), 8);
}

// The spinner's value is the number its field shows: blanks, a sign and
// decimal digits within 32 bits; anything else is no number, and the
// remembered position stands in.
TEST_F(UpDownTest, TheFieldsNumberIsReadAsWrittenOrNotAtAll) {
    // 51 means the text was no number and the step started from position 50. The two 32-bit
    // extremes are numbers: one more than 2147483647 has to end at the maximum, 100, without
    // wrapping round to a negative value.
    const struct {
        const char* shown;
        const char* afterUp;
    } cases[] = {
        {"7", "8"},
        {"  7", "8"},
        {"+7", "8"},
        {"-3", "-2"},
        {"+-3", "51"},
        {"- 3", "51"},
        {"7 ", "51"},
        {"0x7", "51"},
        {"", "51"},
        {"   ", "51"},
        {"+", "51"},
        {"2147483647", "100"},
        {"2147483648", "51"},
        {"-2147483648", "-100"},
        {"-2147483649", "51"},
    };
    upDown->SetMin(-100);
    upDown->SetMax(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each click moves the position, so it is put back to 50 for every case; the text comes
        // last because it is what the click must read.
        upDown->SetPosition(50);
        field->SetText(c.shown);
        ClickArrow(true);
        EXPECT_EQ(field->Text(), c.afterUp);
    }
}

// With the maximum below the minimum neither limit is applied: 7 becomes neither 10 nor 5.
TEST_F(UpDownTest, AnEmptyRangeDoesNotMove) {
    upDown->SetMin(10);
    upDown->SetMax(5);
    field->SetText("7");
    ClickArrow(true);
    EXPECT_EQ(field->Text(), "7");
}

TEST_F(UpDownTest, AFailureInChangingExIsShownAndTheStepStillHappens) {
    // Replaces the recording handler, so no proposal is logged in this test.
    upDown->OnChangingEx = [](TComponent*, bool&, std::int16_t, TUpDownDirection) {
        throw std::runtime_error("Échec");
    };
    field->SetText("5");
    // Arranged before the click, because the box opens while the click is still being handled.
    const auto box = testsupport::AnswerNextBox(testsupport::BoxAnswer::ClickOk);
    ClickArrow(true);
    EXPECT_TRUE(box->Shown);
    EXPECT_EQ(box->Text, "Échec.");
    EXPECT_EQ(field->Text(), "6");
}

TEST_F(UpDownTest, TheArrowKeysInTheFieldStepWithoutTypingAnything) {
    field->SetText("5");
    std::u32string typed;
    field->OnKeyPress = [&](TComponent*, char32_t& key) { typed += key; };
    // The field is not a tab stop, so it gets the focus by a click.
    ASSERT_TRUE(testsupport::FocusByClick(LineEdit(*field)));
    QTest::keyClick(LineEdit(*field), Qt::Key_Up);
    QTest::keyClick(LineEdit(*field), Qt::Key_Up);
    QTest::keyClick(LineEdit(*field), Qt::Key_Down);
    // 5 goes to 6, 7 and back to 6, with one proposal for each key.
    EXPECT_EQ(field->Text(), "6");
    EXPECT_EQ(proposals.size(), 3u);
    EXPECT_EQ(typed, U"");
}

TEST_F(UpDownTest, ClickingAnArrowLeavesTheFocusWhereItWas) {
    other->SetFocus();
    ASSERT_TRUE(other->Focused());
    ClickArrow(true);
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(UpButton(*upDown)->objectName(), "Up");
    EXPECT_EQ(DownButton(*upDown)->objectName(), "Down");
    EXPECT_EQ(UpButton(*upDown)->focusPolicy(), Qt::NoFocus);
    // Holding the arrow down repeats the step.
    EXPECT_TRUE(UpButton(*upDown)->autoRepeat());
}

} // namespace
