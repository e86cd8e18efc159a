#include "toolkit/Application.h"

#include "Accessibility.h"
#include "MessageLoop.h"
#include "Win32Native.h"
#include "Win32Text.h"
#include "toolkit/FailureWithoutApplication.h"
#include "toolkit/Form.h"
#include "toolkit/FullStop.h"
#include "toolkit/MessageBox.h"

namespace toolkit {

namespace {

// The program's file name without its folder and extension.
std::string ProgramName() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    const std::size_t start = path.find_last_of(L"\\/") + 1;
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t end = dot == std::wstring::npos || dot < start ? path.size() : dot;
    return detail::Narrow(path.substr(start, end - start));
}

} // namespace

// COM, for what screen readers learn of the controls (oleacc's property
// service), starts on the user-interface thread when a reader is there, and
// ends after the forms: their windows report to the service as they go.
struct TApplication::Native {
    Native() { detail::StartAccessibilityIfAReaderRuns(); }
    ~Native() { detail::EndAccessibility(); }
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
};

void TApplication::NativeEnd::operator()(Native* native) const {
    delete native;
}

// Windows hands main() the command line already split (in UTF-8, which the
// manifest makes the program's code page); nothing in it is the toolkit's.
TApplication::TApplication(int argc, char** argv)
    : native_(new Native()), arguments_(argv, argv + argc) {
    detail::RegisterWindowClasses();
    instance_ = this;
}

void TApplication::SetTitle(const std::string& title) {
    // The task bar shows the main window's own caption; the title captions
    // the error box.
    title_ = title;
}

void TApplication::SetDesktopFileName(const std::string&) {
    // A Linux desktop's notion: Windows groups the window under the program.
}

void TApplication::Run() {
    TForm* mainForm = MainForm();
    if (mainForm == nullptr) {
        return;
    }
    mainForm->NativeSide().quitOnClose = true;
    mainForm->Show();
    detail::RunMessageLoop();
}

std::string detail::ProgramCaption() {
    return ProgramName();
}

// A window program has no terminal to write to: the box shows it.
void detail::ShowFailureWithoutApplication(const std::string& message) {
    ShowOkBox(ProgramName(), detail::WithFullStop(message), TMsgIcon::Error);
}

} // namespace toolkit
