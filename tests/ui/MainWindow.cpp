/*
 * Owns one main form per test and drives it with synthetic Qt key and mouse events. SetUp goes
 * through Restart, which rebuilds the form from a command line; keys then go to whichever widget
 * has the focus, so a test must place the focus before it types. Pending events are processed
 * after each key or click, so the form has reacted before the next step or check.
 */
#include "MainWindow.h"

#include "support/Windows.h"
#include "toolkit/Application.h"
#include "toolkit/qt/QtAccess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

void MainWindowTest::SetUp() {
    Restart({});
}

void MainWindowTest::TearDown() {
    form.reset();
    toolkit::TApplication::Instance()->SetArguments({"TarvelWiegand"});
    GuiTest::TearDown();
}

void MainWindowTest::Restart(const std::vector<std::string>& arguments) {
    // The old form is destroyed first, so two never exist at once; the assignment below would
    // otherwise build the new one before deleting the old.
    form.reset();
    std::vector<std::string> commandLine{"TarvelWiegand"};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    toolkit::TApplication::Instance()->SetArguments(commandLine);
    form = std::make_unique<TMainForm>();
    form->DoCreate();
    ASSERT_TRUE(testsupport::ShowActive(*form));
}

void MainWindowTest::Type(const std::string& keys) {
    for (const char key : keys) {
        // The focus is looked up anew for each key, since handling one key may move it to another
        // field.
        QTest::keyClick(Focused(), key);
        QApplication::processEvents();
    }
}

void MainWindowTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Focused(), key, modifiers);
    QApplication::processEvents();
}

void MainWindowTest::Click(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

void MainWindowTest::TypeCardRead(const std::string& read) {
    Press(Qt::Key_Tab);
    // A fatal assertion returns from this helper only: with the focus elsewhere nothing is typed,
    // but the calling test goes on.
    ASSERT_EQ(Focused(), Field(1));
    Type(read);
}

void MainWindowTest::Paste(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
    Press(Qt::Key_Insert, Qt::ShiftModifier);
}

void MainWindowTest::ClickSpinner(toolkit::TUpDown* spinner, bool up, int times) {
    for (int i = 0; i < times; ++i) {
        QAbstractButton* arrow = up ? UpButton(*spinner) : DownButton(*spinner);
        Click(arrow);
    }
}

void MainWindowTest::ShowPage(int index) {
    QTabBar* tabs = TabWidget(*form->PageControl1)->tabBar();
    Click(tabs, tabs->tabRect(index).center());
}

QLineEdit* MainWindowTest::Field(int index) const {
    return LineEdit(*form->Find<toolkit::TEdit>("edCD" + std::to_string(index)));
}

QWidget* MainWindowTest::Focused() const {
    return QApplication::focusWidget();
}

std::vector<std::string> MainWindowTest::BinaryViews() const {
    std::vector<std::string> views;
    for (int i = 1; i <= 7; ++i) {
        views.push_back(form->Find<toolkit::TEdit>("Edit" + std::to_string(i))->Text());
    }
    return views;
}
