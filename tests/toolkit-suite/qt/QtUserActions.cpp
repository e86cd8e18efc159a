// The user's actions on real Qt widgets, offscreen: keys and clicks sent to
// the widgets as the window system sends them, boxes answered with a click on
// their OK button.
#include "../UserActions.h"
#include "support/ModalBoxes.h"
#include "support/Windows.h"
#include "toolkit/qt/QtAccess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace toolkitsuite {

using namespace toolkit;

void ShowForm(TForm& form) {
    ASSERT_TRUE(testsupport::ShowActive(form));
}

void Type(TEdit& edit, char32_t character) {
    QLineEdit* field = LineEdit(edit);
    if (character == U'\b') {
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (character >= 1 && character <= 26) {
        QTest::keyClick(field, static_cast<Qt::Key>(Qt::Key_A + character - 1),
                        Qt::ControlModifier);
    } else {
        QTest::keyClick(field, static_cast<char>(character));
    }
    QCoreApplication::processEvents();
}

void SelectAll(TEdit& edit) {
    LineEdit(edit)->selectAll();
}

void PasteOver(TEdit& edit, const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
    LineEdit(edit)->selectAll();
    QTest::keyClick(LineEdit(edit), Qt::Key_Insert, Qt::ShiftModifier);
    QCoreApplication::processEvents();
}

void Click(TCheckBox& box) {
    QWidget* widget = Widget(box);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QCoreApplication::processEvents();
}

void ClickArrow(TUpDown& upDown, bool up) {
    QTest::mouseClick(up ? UpButton(upDown) : DownButton(upDown), Qt::LeftButton);
    QCoreApplication::processEvents();
}

void PressKey(TEdit& edit, int key) {
    // Letters and digits are their own codes in Qt; the arrows are not.
    const auto qtKey = key == vk::Up     ? Qt::Key_Up
                       : key == vk::Down ? Qt::Key_Down
                                         : static_cast<Qt::Key>(key);
    QTest::keyClick(LineEdit(edit), qtKey);
    QCoreApplication::processEvents();
}

std::vector<SeenBox> AnsweringBoxes(int expected, const std::function<void()>& action) {
    std::vector<std::shared_ptr<const testsupport::SeenBox>> answers;
    for (int i = 0; i < expected; ++i) {
        answers.push_back(testsupport::AnswerNextBox(testsupport::BoxAnswer::ClickOk));
    }
    action();
    testsupport::ForgetAnswers();
    std::vector<SeenBox> seen;
    for (const auto& answer : answers) {
        if (answer->Shown) {
            seen.push_back({answer->Caption, answer->Text});
        }
    }
    return seen;
}

} // namespace toolkitsuite
