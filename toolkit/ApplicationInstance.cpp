#include "Application.h"
#include "FailureWithoutApplication.h"
#include "Form.h"
#include "FullStop.h"
#include "MessageBox.h"

// The one application object and its error box, the same on every platform.

namespace toolkit {

TApplication* TApplication::instance_ = nullptr;

TApplication::~TApplication() {
    // Forms first: their windows still need what the platform's part keeps
    // (Qt's application object, the accessibility service on Windows) while
    // they go.
    forms_.clear();
    instance_ = nullptr;
}

TApplication* TApplication::Instance() {
    return instance_;
}

void TApplication::ShowException(const std::string& message) {
    ShowOkBox(title_.empty() ? detail::ProgramCaption() : title_, detail::WithFullStop(message),
              TMsgIcon::Error);
}

TModalResult ShowOkBox(const std::string& caption, const std::string& text, TMsgIcon icon) {
    return ShowMessageBox(caption, text, icon, {{"OK", TModalResult::Ok}}, 0, 0);
}

} // namespace toolkit
