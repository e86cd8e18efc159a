// The page control: where a page's client area lies, and the ways the user
// switches pages.
#include "toolkit/PageControl.h"

#include "support/ModalBoxes.h"
#include "support/Windows.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtAccess.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace toolkit;

namespace {

// Builds a page control with two sheets on an active form, then measures it and switches its pages
// through the API, the mouse and the keyboard. The input goes to the Qt widgets underneath, the
// tab bar or the line edit on the first page, and the outcome is read back through
// ActivePageIndex. Setup leaves the first page showing, which the switching tests rely on when
// they expect index 1 after one step.
class PageControlTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        form.SetClientSize(250, 233);
        form.SetFont(TFont{});
        pages = form.Create<TPageControl>("PageControl1", form);
        pages->SetBounds(0, 48, 250, 185);
        pages->SetTabStop(true);
        proximity = form.Create<TTabSheet>("TabSheet1", *pages, "Proximité");
        magnetic = form.Create<TTabSheet>("TabSheet2", *pages, "Magnétique");
        onPage = form.Create<TEdit>("edSC", *proximity);
        onPage->SetBounds(8, 64, 97, 21);
        // Left out of the tab order, so the Ctrl+Tab test gives it the focus with a click.
        onPage->SetTabStop(false);
        ASSERT_TRUE(testsupport::ShowActive(form));
    }

    QTabBar* Tabs() const { return TabWidget(*pages)->tabBar(); }

    TForm form;
    TPageControl* pages = nullptr;
    TTabSheet* proximity = nullptr;
    TTabSheet* magnetic = nullptr;
    TEdit* onPage = nullptr;
};

TEST_F(PageControlTest, APageClientAreaStartsAt4By24) {
    for (int index : {0, 1}) {
        // Each page is made the active one before it is measured, so both are measured as the user
        // sees them.
        pages->SetActivePageIndex(index);
        QWidget* page = index == 0 ? Widget(*proximity) : Widget(*magnetic);
        EXPECT_EQ(page->mapTo(Widget(*pages), QPoint(0, 0)), QPoint(4, 24));
        // What remains of the 250 by 185 control: 250 - 4 - 4 = 242 wide, and 185 - 24 - 4 = 157
        // high, with a margin of 4 at the right and the bottom.
        EXPECT_EQ(page->size(), QSize(242, 157));
    }
}

TEST_F(PageControlTest, EveryTabShowsItsWholeText) {
    // Taken from the tab bar's own font, so the widths are compared in the font the tabs use.
    const QFontMetrics metrics(Tabs()->font());
    for (int index = 0; index < Tabs()->count(); ++index) {
        EXPECT_GT(Tabs()->tabRect(index).width(),
                  metrics.horizontalAdvance(Tabs()->tabText(index)));
    }
    // For a QRect, right() is the last column inside it, so the row may fill columns 0 to 144,
    // which is 145 pixels.
    EXPECT_LE(Tabs()->tabRect(Tabs()->count() - 1).right(), 144)
        << "the tab row leaves room for what the layout puts right of the tabs";
}

TEST_F(PageControlTest, TheShownPageIsReadAndSet) {
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    pages->SetActivePageIndex(1);
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    // isVisible is true only if the parents are visible too, so this check needs the form that
    // setup has shown.
    EXPECT_TRUE(Widget(*magnetic)->isVisible());
    EXPECT_FALSE(Widget(*proximity)->isVisible());
}

TEST_F(PageControlTest, ClickingATabSwitchesPages) {
    QTest::mouseClick(Tabs(), Qt::LeftButton, Qt::NoModifier, Tabs()->tabRect(1).center());
    EXPECT_EQ(pages->ActivePageIndex(), 1);
}

TEST_F(PageControlTest, ArrowKeysOnTheTabRowSwitchPages) {
    pages->SetFocus();
    // Focus given to the page control must land on its tab row, since that is the widget that
    // handles the arrow keys.
    ASSERT_TRUE(Tabs()->hasFocus());
    QTest::keyClick(Tabs(), Qt::Key_Right);
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    QTest::keyClick(Tabs(), Qt::Key_Left);
    EXPECT_EQ(pages->ActivePageIndex(), 0);
}

TEST_F(PageControlTest, CtrlTabInsideThePageControlSwitchesPages) {
    ASSERT_TRUE(testsupport::FocusByClick(LineEdit(*onPage)));
    // The key starts at the edit, a child of the page, so it has to get from there up to the page
    // control to switch anything.
    QTest::keyClick(LineEdit(*onPage), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->ActivePageIndex(), 1);
}

} // namespace
