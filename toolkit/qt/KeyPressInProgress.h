#pragma once

#include <Qt>

namespace toolkit::detail {

// The key press being handled right now, from the moment the application
// takes it until every receiver has seen it. A Tab injected meanwhile is
// performed as soon as the key press has been handled, before the application
// returns to its event loop: there, keys the window system has already queued
// would come before anything posted, and a quick typist's next digit would
// land in the field the Tab was meant to leave.
class KeyPressInProgress {
public:
    KeyPressInProgress();
    ~KeyPressInProgress();
    KeyPressInProgress(const KeyPressInProgress&) = delete;
    KeyPressInProgress& operator=(const KeyPressInProgress&) = delete;

    // The innermost key press being handled (a modal box opened by a key
    // handler takes key presses of its own), or none.
    static KeyPressInProgress* Current();

    // A Tab to perform once this key press has been handled.
    void InjectTab() { tabInjected_ = true; }

    // Moves the focus as a plain Tab key would, from whatever has the focus by
    // now. Call it once the key press has been handled.
    void PerformInjectedTab();

private:
    KeyPressInProgress* outer_;
    bool tabInjected_ = false;
};

// Sends the focus widget, now, a plain Tab key press: forward, whatever
// modifiers are held. They were needed to type the key that injects it (Shift
// gives the full stop on a French keyboard, AltGr on others), and a Tab that
// took them up would send the focus back or nowhere.
void SendInjectedTab();

} // namespace toolkit::detail
