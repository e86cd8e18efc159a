// The main window as a whole: creation, the height chosen from the command
// line, Escape to close and "Toujours visible".
#include "MainUnit.h"

#include "toolkit/Application.h"
#include "toolkit/WindowFunctions.h"

TMainForm* MainForm = nullptr;

namespace {

// Outer heights: with the diagnostic panel, and ending at the page control.
constexpr int kDiagnosticHeight = 370;
constexpr int kCompactHeight = 260;

std::string AsciiUpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

} // namespace

TMainForm::TMainForm() : TForm("MainForm") {
    CreateControls();
    WireEvents();
}

void TMainForm::FormCreate(TComponent*) {
    chkAlwaysOnTop->SetChecked(false);
    PageControl1->SetActivePageIndex(0);
    NBSC = 0;
    NBID = 0;
    edMagContent->SetText("");
}

void TMainForm::FormShow(TComponent*) {
    const toolkit::TApplication* application = toolkit::TApplication::Instance();
    const std::string argument = application ? AsciiUpperCase(application->ParamStr(1)) : "";
    SetOuterHeight(argument == "/D" ? kDiagnosticHeight : kCompactHeight);
}

void TMainForm::FormKeyDown(TComponent*, int& Key, toolkit::TShiftState) {
    if (Key == toolkit::vk::Escape) {
        Close();
    }
}

void TMainForm::chkAlwaysOnTopClick(TComponent*) {
    toolkit::SetTopmost(*this, chkAlwaysOnTop->Checked());
}
