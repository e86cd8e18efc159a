#include "Delivery.h"

#include "Application.h"
#include "FullStop.h"
#include "MessageBox.h"
#include "QtText.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <string>

namespace toolkit {

namespace {

std::string MessageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Exception inconnue";
    }
}

// Without an application object there is still a caption to give: the name
// Qt knows the program by.
void ShowWithoutApplication(const std::string& message) {
    if (QCoreApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return;
    }
    ShowOkBox(detail::ToStdString(QCoreApplication::applicationName()),
              detail::WithFullStop(message), TMsgIcon::Error);
}

} // namespace

void HandleCurrentException() noexcept {
    try {
        const std::exception_ptr failure = std::current_exception();
        const std::string message = failure ? MessageOf(failure) : "Exception inconnue";
        if (TApplication* application = TApplication::Instance()) {
            application->ShowException(message);
        } else {
            ShowWithoutApplication(message);
        }
    } catch (...) {
        // Showing the failure failed too (out of memory): nothing is left
        // that could be shown, and nothing may unwind into Qt.
    }
}

} // namespace toolkit
