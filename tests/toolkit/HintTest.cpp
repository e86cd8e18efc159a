// A control's hint reaches both kinds of user: the tooltip shown while the
// mouse rests on the control, and the description a screen reader reads.
#include "support/ModalBoxes.h"
#include "support/Windows.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtAccess.h"

#include <QAccessible>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace toolkit;

namespace {

// Puts one check box on an active form, gives it a hint and reads the text back by two paths: from
// QToolTip after a simulated hover, and from the accessibility interface of the box's widget. The
// hover has to follow SetHint, because the help event it sends is what asks for the tooltip. The
// tooltip is state shared by the whole process, so teardown hides it before the form goes.
const std::string kHint = "Ce bureau ne permet pas de garder une fenêtre au premier plan";

class HintTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        form.SetClientSize(200, 60);
        check = form.Create<TCheckBox>("chkAlwaysOnTop", form);
        check->SetBounds(10, 10, 120, 17);
        check->SetCaption("Toujours visible");
        ASSERT_TRUE(testsupport::ShowActive(form));
    }

    void TearDown() override {
        QToolTip::hideText();
        GuiTest::TearDown();
    }

    QString Description() const {
        return QAccessible::queryAccessibleInterface(Widget(*check))
            ->text(QAccessible::Description);
    }

    // The mouse comes to rest on the check box.
    void Hover() {
        QWidget* widget = Widget(*check);
        QTest::mouseMove(widget, QPoint(20, 8));
        // Sent directly, so the test does not depend on how long Qt waits before it asks for a
        // tooltip by itself.
        QHelpEvent help(QEvent::ToolTip, QPoint(20, 8), widget->mapToGlobal(QPoint(20, 8)));
        QCoreApplication::sendEvent(widget, &help);
    }

    TForm form;
    TCheckBox* check = nullptr;
};

TEST_F(HintTest, ShownOnHoverAndReadAsTheDescription) {
    check->SetHint(kHint);
    EXPECT_EQ(check->Hint(), kHint);
    Hover();
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), QString::fromStdString(kHint));
    EXPECT_EQ(Description(), QString::fromStdString(kHint));
}

TEST_F(HintTest, AnEmptyHintLeavesNeitherTooltipNorDescription) {
    // A real hint goes in first, so the test proves that an empty one clears it, not just that a
    // new control has none.
    check->SetHint(kHint);
    check->SetHint("");
    Hover();
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_TRUE(Description().isEmpty());
}

} // namespace
