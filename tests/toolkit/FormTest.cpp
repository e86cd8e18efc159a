// The form: lookup by name, creation and show notifications, placement,
// focus kinds, tab order, colours, stays-on-top and the message loop.
#include "toolkit/Form.h"

#include "support/ModalBoxes.h"
#include "support/Windows.h"
#include "toolkit/Application.h"
#include "toolkit/Bevel.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Edit.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Label.h"
#include "toolkit/PageControl.h"
#include "toolkit/UpDown.h"
#include "toolkit/WindowFunctions.h"
#include "toolkit/qt/QtAccess.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace toolkit;

namespace {

using FormTest = testsupport::GuiTest;

TEST_F(FormTest, FindsOwnedControlsByNameInAnyLetterCase) {
    TForm form;
    auto* edit = form.Create<TEdit>("edCD1", form);
    auto* label = form.Create<TLabel>("Label1", form);
    EXPECT_EQ(form.FindComponent("EDCD1"), edit);
    EXPECT_EQ(form.Find<TEdit>("edcd1"), edit);
    EXPECT_EQ(form.FindComponent("label1"), label);
    // Find gives null both for an unknown name and for a control of another type, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(form.Find<TEdit>("Label1"), nullptr) << "found, but not an edit field";
    EXPECT_EQ(form.FindComponent("edCD0"), nullptr);
    EXPECT_EQ(TextOf(form.Find<TEdit>("edCD0")), "");
    // The lookup ignores letter case, but the widget keeps the name as it was given.
    EXPECT_EQ(Widget(*edit)->objectName(), "edCD1");
}

TEST_F(FormTest, CreationAndShowNotifyOnceEach) {
    TForm form("MainForm");
    form.SetClientSize(250, 343);
    std::string events;
    form.OnCreate = [&](TComponent* sender) {
        EXPECT_EQ(sender, &form);
        events += "create;";
    };
    form.OnShow = [&](TComponent*) {
        EXPECT_FALSE(Widget(form)->isVisible()) << "raised before the window shows";
        events += "show;";
    };
    form.DoCreate();
    form.Show();
    // The window is already visible, so the second call must not raise the notification again.
    form.Show();
    EXPECT_EQ(events, "create;show;");
    EXPECT_TRUE(Widget(form)->isVisible());
    EXPECT_EQ(Widget(form)->objectName(), "MainForm");
}

TEST_F(FormTest, IsCentredOnTheScreenAtTheHeightTheShowHandlerSets) {
    TForm form;
    form.SetClientSize(250, 343);
    form.SetFixedSingleBorder();
    // The handler runs before the form is placed, so the centring has to use the new height of 260
    // and not the one set above.
    form.OnShow = [&](TComponent*) { form.SetOuterHeight(260); };
    form.Show();
    // The outer height includes the frame, so the client area is smaller by FrameHeight, while the
    // width stays as it was.
    EXPECT_EQ(form.ClientHeight(), 260 - TForm::FrameHeight);
    EXPECT_EQ(form.ClientWidth(), 250);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The available area leaves out the taskbar and may not start at 0, hence the added origin. On
    // an area of 1920 by 1080 at 0,0 the form would stand at x = (1920 - 250) / 2 = 835 and y =
    // (1080 - 260) / 2 = 410.
    EXPECT_EQ(Widget(form)->x(), screen.x() + (screen.width() - 250) / 2);
    EXPECT_EQ(Widget(form)->y(), screen.y() + (screen.height() - 260) / 2);
}

TEST_F(FormTest, AWindowLargerThanTheScreenStartsAtTheCorner) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TForm form;
    form.SetClientSize(screen.width() + 100, screen.height() + 100);
    form.Show();
    // Plain centring would give x = -100 / 2 = -50 and push the left edge off the screen.
    EXPECT_EQ(Widget(form)->pos(), QPoint(0, 0));
}

TEST_F(FormTest, HasASingleFixedBorderWithoutMaximize) {
    TForm form;
    form.SetClientSize(250, 233);
    form.SetFixedSingleBorder();
    const Qt::WindowFlags flags = Widget(form)->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // In Qt a window cannot be resized when its minimum and maximum sizes are equal.
    EXPECT_EQ(Widget(form)->minimumSize(), Widget(form)->maximumSize());
}

TEST_F(FormTest, OnlyFieldsAndCheckBoxesCanTakeTheFocus) {
    TForm form;
    auto* edit = form.Create<TEdit>("edCD1", form);
    auto* check = form.Create<TCheckBox>("chkAlwaysOnTop", form);
    auto* group = form.Create<TGroupBox>("GroupBox1", form);
    auto* label = form.Create<TLabel>("Label1", *group);
    auto* bevel = form.Create<TBevel>("Bevel1", *group);
    auto* upDown = form.Create<TUpDown>("UpDown1", *group);
    auto* pages = form.Create<TPageControl>("PageControl1", form);
    auto* page = form.Create<TTabSheet>("TabSheet1", *pages, "Proximité");
    for (TControl* control :
         std::vector<TControl*>{edit, check, group, label, bevel, upDown, page}) {
        control->SetTabStop(false);
    }
    // Without a tab stop a field can still be clicked into; it is only left out of the Tab order.
    EXPECT_EQ(Widget(*edit)->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(Widget(*check)->focusPolicy(), Qt::ClickFocus);
    for (TControl* control : std::vector<TControl*>{group, label, bevel, upDown, page}) {
        EXPECT_EQ(Widget(*control)->focusPolicy(), Qt::NoFocus) << control->Name();
        // Asking for a tab stop must not make these controls focusable, so the policy is checked
        // after both settings.
        control->SetTabStop(true);
        EXPECT_EQ(Widget(*control)->focusPolicy(), Qt::NoFocus) << control->Name();
    }
    edit->SetTabStop(true);
    // StrongFocus accepts both Tab and click.
    EXPECT_EQ(Widget(*edit)->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(edit->TabStop());
}

TEST_F(FormTest, TheTabKeyVisitsTheTabStopsInOrderAndWrapsAround) {
    TForm form;
    form.SetClientSize(250, 233);
    auto* pages = form.Create<TPageControl>("PageControl1", form);
    pages->SetBounds(0, 48, 250, 185);
    auto* page = form.Create<TTabSheet>("TabSheet1", *pages, "Proximité");
    auto* onPage = form.Create<TEdit>("edSC", *page);
    // As a tab stop, this field would add a step between the page control and the first field, and
    // the presses counted below would no longer fit.
    onPage->SetTabStop(false);
    std::vector<TEdit*> fields;
    for (const char* name : {"edCD1", "edCD2", "edCD3"}) {
        fields.push_back(form.Create<TEdit>(name, form));
        // The field is already in the vector, so the size counts from 1 and the fields stand at x
        // = 48, 80 and 112.
        fields.back()->SetBounds(16 + 32 * static_cast<int>(fields.size()), 192, 25, 21);
    }
    auto* noStop = form.Create<TCheckBox>("chkAlwaysOnTop", form);
    noStop->SetTabStop(false);
    form.SetTabOrder({pages, fields[0], fields[1], fields[2]});
    ASSERT_TRUE(testsupport::ShowActive(form));

    fields[0]->SetFocus();
    // The key goes to whichever widget has the focus at that moment, because each press moves it.
    // The form must be active, or there might be no focus widget to send to.
    const auto pressTab = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    pressTab(Qt::Key_Tab);
    EXPECT_TRUE(fields[1]->Focused());
    pressTab(Qt::Key_Tab);
    EXPECT_TRUE(fields[2]->Focused());
    pressTab(Qt::Key_Tab);
    // The focus may rest on a child of the tab widget, such as its tab bar, so either place counts
    // as the page control.
    EXPECT_TRUE(TabWidget(*pages)->isAncestorOf(QApplication::focusWidget()) ||
                TabWidget(*pages)->hasFocus())
        << "wrapped around to the page control";
    pressTab(Qt::Key_Tab);
    EXPECT_TRUE(fields[0]->Focused());
    // Qt reports Shift+Tab as Key_Backtab. From the first field, one press goes back to the page
    // control and the second wraps round to the last field.
    pressTab(Qt::Key_Backtab, Qt::ShiftModifier);
    pressTab(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(fields[2]->Focused()) << "backwards through the page control";
}

TEST_F(FormTest, ColoursGoToTheBackgroundTheWidgetPaints) {
    TForm form;
    form.SetColor(clBtnFace);
    auto* display = form.Create<TEdit>("Edit1", form);
    display->SetColor(clScrollBar);
    auto* field = form.Create<TEdit>("edCD1", form);
    // A line edit paints its background with the Base role and a form with Window, so a colour
    // stored under another role would not show.
    EXPECT_EQ(Widget(*display)->palette().color(QPalette::Base), QColor(0xC8, 0xC8, 0xC8));
    EXPECT_EQ(Widget(*field)->palette().color(QPalette::Base), ToQColor(clWindow))
        << "the form's face does not spread into its fields";
    EXPECT_EQ(Widget(form)->palette().color(QPalette::Window), ToQColor(clBtnFace));
}

TEST_F(FormTest, StaysOnTopAndBackWithoutMovingOrHiding) {
    TForm form;
    form.SetClientSize(250, 233);
    ASSERT_TRUE(testsupport::ShowActive(form));
    const QPoint place = Widget(form)->pos();
    // Each direction is tried twice, so a switch that works only the first time is noticed.
    for (const bool onTop : {true, false, true, false}) {
        SetTopmost(form, onTop);
        EXPECT_TRUE(Widget(form)->isVisible());
        EXPECT_EQ(Widget(form)->pos(), place);
        // QWidget's setWindowFlags hides a visible window, which the checks above would catch. The
        // flag is compared on the native window and on the widget, since changing just one would
        // leave them in disagreement.
        EXPECT_EQ(Widget(form)->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_EQ(Widget(form)->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    }
}

TEST_F(FormTest, CloseHidesTheWindow) {
    TForm form;
    ASSERT_TRUE(testsupport::ShowActive(form));
    form.Close();
    EXPECT_FALSE(Widget(form)->isVisible());
}

// The form the program runs with becomes the application's main form for the
// rest of this test program; nothing else here needs one.
class ClosingForm : public TForm {
public:
    ClosingForm() : TForm("MainForm") {
        SetClientSize(250, 233);
        OnCreate = [this](TComponent*) { created = true; };
        // Closed from inside the running loop, as the title-bar button would.
        OnShow = [this](TComponent*) { QTimer::singleShot(0, Widget(*this), [this] { Close(); }); };
    }
    bool created = false;
};

TEST_F(FormTest, TheMessageLoopRunsUntilTheMainFormCloses) {
    TApplication& application = *TApplication::Instance();
    // The main form outlives a single test, so when the tests are repeated in one process the form
    // from the first round is used again.
    if (application.MainForm() == nullptr) { // not yet in this run of the tests
        ClosingForm* created = nullptr;
        application.CreateForm(created);
    }
    // The cast gives null both when there is no main form and when it is of another class, so the
    // assertion covers either case.
    auto* form = dynamic_cast<ClosingForm*>(application.MainForm());
    ASSERT_NE(form, nullptr) << "the first form created is the main form";
    EXPECT_TRUE(form->created);
    bool stillRunning = false;
    QTimer safetyNet; // ends a loop that would otherwise hang the test program
    safetyNet.setSingleShot(true);
    // If the form has not ended the loop after 10,000 ms, this records the fact and makes Run
    // return, turning a hang into an ordinary test failure.
    QObject::connect(&safetyNet, &QTimer::timeout, [&] {
        stillRunning = true;
        QCoreApplication::exit(1);
    });
    safetyNet.start(10000);
    application.Run();
    EXPECT_FALSE(stillRunning);
    EXPECT_FALSE(Widget(*form)->isVisible());
}

} // namespace
