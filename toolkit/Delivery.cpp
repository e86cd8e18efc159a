#include "Delivery.h"

#include "Application.h"
#include "FailureWithoutApplication.h"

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

} // namespace

void HandleCurrentException() noexcept {
    try {
        const std::exception_ptr failure = std::current_exception();
        const std::string message = failure ? MessageOf(failure) : "Exception inconnue";
        if (TApplication* application = TApplication::Instance()) {
            application->ShowException(message);
        } else {
            detail::ShowFailureWithoutApplication(message);
        }
    } catch (...) {
        // Showing the failure failed too (out of memory): nothing is left
        // that could be shown, and nothing may unwind into the event loop.
    }
}

} // namespace toolkit
