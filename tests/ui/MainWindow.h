#pragma once

#include "support/ModalBoxes.h"
#include "ui/MainUnit.h"

#include <QLineEdit>
#include <QPoint>
#include <memory>
#include <string>
#include <vector>

class QWidget;

// The real main window, created and shown as the program does, driven with
// the keyboard and the mouse as a technician would.
class MainWindowTest : public testsupport::GuiTest {
public:
    void SetUp() override;
    void TearDown() override;

    // Starts the window with this command line after the program's name.
    void Restart(const std::vector<std::string>& arguments);

    // Types keys into whatever has the focus, one at a time, letting the
    // application handle what each key queued before the next one.
    void Type(const std::string& keys);
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Click(QWidget* widget, QPoint at = QPoint());
    // Tab from the tab row into edCD1 (text selected), then type a card read
    // written with full stops, e.g. "26.0.0.128.235.136.189".
    void TypeCardRead(const std::string& read);
    // Pastes with Shift+Insert into the focused field.
    void Paste(const std::string& text);
    void ClickSpinner(toolkit::TUpDown* spinner, bool up, int times = 1);
    void ShowPage(int index);

    QLineEdit* Field(int index) const;
    QWidget* Focused() const;
    std::string Text(toolkit::TEdit* edit) const { return edit->Text(); }
    std::vector<std::string> BinaryViews() const;

    std::unique_ptr<TMainForm> form;
};
