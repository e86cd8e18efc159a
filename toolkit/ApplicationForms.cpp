#include "Application.h"
#include "Form.h"

// The application's forms and command line, the same on every platform.

namespace toolkit {

void TApplication::Initialize() {
    // Everything is ready once the object exists; kept for the program entry's
    // familiar shape.
}

TForm* TApplication::MainForm() const {
    return forms_.empty() ? nullptr : forms_.front().get();
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    created->DoCreate();
}

std::string TApplication::ParamStr(int n) const {
    if (n < 0 || static_cast<std::size_t>(n) >= arguments_.size()) {
        return {};
    }
    return arguments_[static_cast<std::size_t>(n)];
}

int TApplication::ParamCount() const {
    return arguments_.empty() ? 0 : static_cast<int>(arguments_.size()) - 1;
}

void TApplication::SetArguments(std::vector<std::string> arguments) {
    arguments_ = std::move(arguments);
}

} // namespace toolkit
