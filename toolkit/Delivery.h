#pragma once

#include <utility>

namespace toolkit {

// Hands the exception being handled to the application's error box.
void HandleCurrentException() noexcept;

// Every notification reaches its handler through here. A failure ends the
// handler, is shown once, and the code that raised the notification carries
// on as if it had been handled: nothing ever unwinds through Qt.
template <class Handler> void Deliver(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        HandleCurrentException();
    }
}

} // namespace toolkit
