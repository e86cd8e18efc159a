#include "toolkit/Application.h"

#include "MessageLoop.h"
#include "Win32Native.h"
#include "toolkit/Form.h"

#include <objbase.h>

namespace toolkit {

// COM, for what screen readers learn of the controls (oleacc's property
// service), started on the user-interface thread for the program's life.
struct TApplication::Native {
    Native() : comStarted(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~Native() {
        if (comStarted) {
            CoUninitialize();
        }
    }
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    const bool comStarted;
};

// Windows hands main() the command line already split (in UTF-8, which the
// manifest makes the program's code page); nothing in it is the toolkit's.
TApplication::TApplication(int argc, char** argv)
    : native_(std::make_unique<Native>()), arguments_(argv, argv + argc) {
    detail::RegisterWindowClasses();
    SetInstance(this);
}

TApplication::~TApplication() {
    // Forms first: their windows report to COM's accessibility service as they go.
    forms_.clear();
    SetInstance(nullptr);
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

} // namespace toolkit
