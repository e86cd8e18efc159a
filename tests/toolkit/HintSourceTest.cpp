// A hint built by a source is built only when someone can read it: the mouse
// resting on the control, or a screen reader attached, which is served after
// the keys already queued and the repaint they caused.
#include "support/ModalBoxes.h"
#include "support/Windows.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/qt/QtAccess.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace toolkit;

namespace {

// Notes, in order, the repaints of the widgets it watches and the hint builds.
struct Happenings : QObject {
    std::vector<std::string> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            seen.push_back("repaint");
        }
        return false;
    }
};

class HintSourceTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        form.SetClientSize(250, 120);
        group = form.Create<TGroupBox>("GroupBox1", form);
        group->SetBounds(5, 4, 233, 80);
        group->SetCaption("Wiegand");
        field = form.Create<TEdit>("edSC", *group);
        field->SetBounds(8, 36, 41, 21);
        group->SetHintSource([this] {
            ++builds;
            happenings.seen.push_back("hint");
            return "Trame de " + field->Text() + " bits";
        });
        ASSERT_TRUE(testsupport::ShowActive(form));
        QCoreApplication::processEvents();
    }

    void TearDown() override {
        QToolTip::hideText();
        QAccessible::setActive(false);
        GuiTest::TearDown();
    }

    // What the field shows and the hint describes both change, as a key
    // typed into the window changes them.
    void Change(const std::string& text) {
        field->SetText(text);
        group->HintSourceChanged();
    }

    std::string ToolTipOnHover() const {
        QWidget* widget = Widget(*group);
        QHelpEvent help(QEvent::ToolTip, QPoint(100, 70), widget->mapToGlobal(QPoint(100, 70)));
        QCoreApplication::sendEvent(widget, &help);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : "";
    }

    std::string Description() const {
        return QAccessible::queryAccessibleInterface(Widget(*group))
            ->text(QAccessible::Description)
            .toStdString();
    }

    TForm form;
    TGroupBox* group = nullptr;
    TEdit* field = nullptr;
    int builds = 0;
    Happenings happenings;
};

TEST_F(HintSourceTest, NothingIsBuiltWhileNobodyCanReadIt) {
    for (const char* text : {"26", "2", "26", "34"}) {
        Change(text);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(builds, 0);
}

TEST_F(HintSourceTest, TheMouseRestingOnTheGroupReadsTheCurrentHint) {
    Change("26");
    Change("34");
    EXPECT_EQ(ToolTipOnHover(), "Trame de 34 bits");
    EXPECT_EQ(group->Hint(), "Trame de 34 bits");
    EXPECT_EQ(builds, 1) << "built once for both changes, read twice";
    Change("37");
    EXPECT_EQ(group->Hint(), "Trame de 37 bits");
}

// Over a child without a tooltip of its own, Qt passes the event to the group.
TEST_F(HintSourceTest, TheMouseRestingOnAChildReadsTheGroupsHint) {
    Change("26");
    QWidget* child = Widget(*field);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), child->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(child, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), "Trame de 26 bits");
}

TEST_F(HintSourceTest, AScreenReaderGetsOneBuildAfterTheQueuedKeysAndTheirRepaint) {
    QAccessible::setActive(true);
    QCoreApplication::processEvents();
    builds = 0;
    LineEdit(*field)->installEventFilter(&happenings);
    happenings.seen.clear();
    Change("2");
    Change("26");
    EXPECT_EQ(builds, 0) << "not while the keys are handled";
    QCoreApplication::processEvents();
    EXPECT_EQ(Description(), "Trame de 26 bits");
    EXPECT_EQ(builds, 1);
    ASSERT_FALSE(happenings.seen.empty());
    EXPECT_EQ(happenings.seen.front(), "repaint") << "the field reaches the screen first";
    EXPECT_EQ(happenings.seen.back(), "hint");
    LineEdit(*field)->removeEventFilter(&happenings);
}

TEST_F(HintSourceTest, AScreenReaderAttachingLaterGetsTheCurrentHint) {
    Change("26");
    QCoreApplication::processEvents();
    QAccessible::setActive(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(Description(), "Trame de 26 bits");
}

TEST_F(HintSourceTest, AFixedHintReplacesTheSource) {
    group->SetHint("Texte fixe");
    Change("26");
    EXPECT_EQ(ToolTipOnHover(), "Texte fixe");
    EXPECT_EQ(Description(), "Texte fixe");
    EXPECT_EQ(builds, 0);
}

} // namespace
