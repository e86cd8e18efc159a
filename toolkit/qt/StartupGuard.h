#pragma once

#include <string>

namespace toolkit::detail {

// Qt aborts the program when it cannot open a screen, after a few lines of its
// own. While the Qt application is being created, this guard holds Qt's
// messages back: a fatal one becomes a single French line on standard error
// and exit code 1; otherwise the held messages are passed on when it ends.
class StartupGuard {
public:
    explicit StartupGuard(std::string programName);
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;
};

} // namespace toolkit::detail
