#pragma once

#include "toolkit/MessageBox.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace testsupport {

// How the user answers a modal box.
enum class BoxAnswer {
    ClickOk, // a mouse click on the button captioned "OK"
    Enter,
    Space,
    Escape,
    Close, // the window's close command (title-bar button, Alt+F4)
};

// What the user saw in a box, filled in when it appears.
struct SeenBox {
    bool Shown = false;
    std::string Caption;
    std::string Text;
    toolkit::TMsgIcon Icon = toolkit::TMsgIcon::None;
    std::vector<std::string> Buttons;
};

// What `box` shows, read from its widgets.
SeenBox DescribeBox(const QWidget& box);

// Answers `box` as the user would: a click on OK, a key to the box's focused
// widget, or the close command.
void AnswerBox(QWidget& box, BoxAnswer answer);

// Queues the answer to the next modal box. Call it before the action that
// opens the box: the box runs its own event loop, inside which the answer is
// given. Answers are used in the order queued, one per box.
std::shared_ptr<const SeenBox> AnswerNextBox(BoxAnswer answer);

// A box that appears with no answer queued fails the running test and is
// closed, so that the test goes on instead of hanging.
void StartWatchingBoxes();

// Answers queued but not used yet (their box never came).
std::size_t UnusedAnswers();
void ForgetAnswers();

// A test that fails when a queued answer found no box.
class GuiTest : public ::testing::Test {
protected:
    void TearDown() override;
};

} // namespace testsupport
