/*
 * Answers modal boxes from inside their own event loops, so a test can call code that blocks on a
 * box. A test queues an answer with AnswerNextBox and then triggers the box; the watcher's timer
 * finds the active modal widget, records what it shows and delivers the front answer. The queue is
 * shared by the whole process, so GuiTest empties it after each test. StartWatchingBoxes must run
 * first, once the application object exists.
 */
#include "ModalBoxes.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>

namespace testsupport {

namespace {

struct QueuedAnswer {
    BoxAnswer Answer;
    // Shared with the pointer AnswerNextBox returned, so the test can still read the record after
    // the box and this entry are gone.
    std::shared_ptr<SeenBox> Seen;
};

std::deque<QueuedAnswer>& Queue() {
    static std::deque<QueuedAnswer> queue;
    return queue;
}

std::string TextOfLabel(const QWidget& box, const char* name) {
    const auto* label = box.findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->text().toStdString() : std::string();
}

QPushButton* ButtonCaptioned(const QWidget& box, const QString& caption) {
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        // The match is exact: a caption with a mnemonic, such as "&OK", does not equal "OK".
        if (button->text() == caption) {
            return button;
        }
    }
    return nullptr;
}

// Keys go where the user's keys would: to the box's focused widget.
void PressKey(QWidget& box, Qt::Key key) {
    QWidget* focus = box.focusWidget() != nullptr ? box.focusWidget() : &box;
    QTest::keyClick(focus, key);
}

} // namespace

SeenBox DescribeBox(const QWidget& box) {
    SeenBox seen;
    seen.Shown = true;
    seen.Caption = box.windowTitle().toStdString();
    seen.Text = TextOfLabel(box, "Message");
    const QVariant icon = box.property("messageIcon");
    // An unset property gives an invalid QVariant, whose toInt() would be 0, so it is mapped to
    // None explicitly.
    seen.Icon =
        icon.isValid() ? static_cast<toolkit::TMsgIcon>(icon.toInt()) : toolkit::TMsgIcon::None;
    for (const QPushButton* button : box.findChildren<QPushButton*>()) {
        seen.Buttons.push_back(button->text().toStdString());
    }
    return seen;
}

void AnswerBox(QWidget& box, BoxAnswer answer) {
    switch (answer) {
    case BoxAnswer::ClickOk:
        if (QPushButton* ok = ButtonCaptioned(box, QStringLiteral("OK"))) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            ADD_FAILURE() << "the box has no OK button";
            box.close();
        }
        break;
    case BoxAnswer::Enter:
        PressKey(box, Qt::Key_Return);
        break;
    case BoxAnswer::Space:
        PressKey(box, Qt::Key_Space);
        break;
    case BoxAnswer::Escape:
        PressKey(box, Qt::Key_Escape);
        break;
    case BoxAnswer::Close:
        box.close();
        break;
    }
}

namespace {

// Polls for a modal box while any event loop runs (a box's own loop among
// them) and answers it as the user would.
class BoxWatcher : public QObject {
public:
    explicit BoxWatcher(QObject* parent) : QObject(parent) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &BoxWatcher::Poll);
        timer_.start();
    }

private:
    void Poll() {
        QWidget* box = QApplication::activeModalWidget();
        // An answer may itself run an event loop; the flag makes a nested Poll return before it
        // takes another answer.
        if (box == nullptr || answering_) {
            return;
        }
        answering_ = true;
        if (Queue().empty()) {
            const SeenBox unexpected = DescribeBox(*box);
            ADD_FAILURE() << "unexpected box \"" << unexpected.Caption << "\": " << unexpected.Text;
            box->close();
        } else {
            const QueuedAnswer next = Queue().front();
            // Popped before the box is answered; next is a copy and stays valid. The description
            // also comes first, since the answer may close the box.
            Queue().pop_front();
            *next.Seen = DescribeBox(*box);
            AnswerBox(*box, next.Answer);
        }
        answering_ = false;
    }

    QTimer timer_;
    bool answering_ = false;
};

} // namespace

std::shared_ptr<const SeenBox> AnswerNextBox(BoxAnswer answer) {
    auto seen = std::make_shared<SeenBox>();
    Queue().push_back({answer, seen});
    return seen;
}

void StartWatchingBoxes() {
    new BoxWatcher(QCoreApplication::instance()); // lives as long as the application
}

std::size_t UnusedAnswers() {
    return Queue().size();
}

void ForgetAnswers() {
    Queue().clear();
}

void GuiTest::TearDown() {
    // EXPECT_EQ lets the function continue, so the queue is cleared even on failure. With two
    // answers queued and one box shown, the size is 1: this test fails, and the next starts with
    // none.
    EXPECT_EQ(UnusedAnswers(), 0u) << "a box that was expected never appeared";
    ForgetAnswers();
}

} // namespace testsupport
