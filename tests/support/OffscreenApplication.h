#pragma once

#include "toolkit/Application.h"

namespace testsupport {

// The application every GUI test program and benchmark runs in: Qt on the
// offscreen platform unless one was chosen (xcb under Xvfb, for instance), and
// the toolkit's application object titled as the real program is. It lives
// for the whole of main.
class OffscreenApplication {
public:
    OffscreenApplication(int argc, char** argv);

private:
    struct OffscreenUnlessChosen {
        OffscreenUnlessChosen();
    };

    OffscreenUnlessChosen platform_; // before Qt starts
    toolkit::TApplication application_;
};

} // namespace testsupport
