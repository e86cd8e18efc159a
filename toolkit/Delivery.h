#pragma once

#include <utility>

namespace toolkit {

// Hands the exception being handled to the application's error box.
void HandleCurrentException() noexcept;

// Every notification reaches its handler through here. A failure ends the
// handler, is shown once, and the code that raised the notification carries
// on as if it had been handled: nothing ever unwinds through the
// window system's event loop.
template <class Handler> void Deliver(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        HandleCurrentException();
    }
}

// Raises an event: its handler, when one is set, runs with these arguments
// through Deliver. Arguments passed as references (a Key or AllowChange the
// handler may change) stay references.
template <class Event, class... Args> void Raise(const Event& event, Args&&... args) noexcept {
    Deliver([&] {
        if (event) {
            event(std::forward<Args>(args)...);
        }
    });
}

} // namespace toolkit
