// Which window system the program asks Qt for, from the session's variables,
// decided before Qt starts: X (XWayland) wherever a Wayland session offers it,
// and the user's own QT_QPA_PLATFORM always.
#include "toolkit/qt/PlatformChoice.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using toolkit::detail::PlatformFor;
using toolkit::detail::SessionVariables;

namespace {

// Checks the choice of Qt platform at two levels. A table feeds PlatformFor plain values and
// compares the string it returns, without touching the environment. The fixture further down sets
// real variables, runs ChoosePlatform and reads the result back from QT_QPA_PLATFORM. In each row
// the four strings stand for QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY and XDG_SESSION_TYPE, in
// that order.
struct Case {
    const char* session;
    SessionVariables variables;
    std::string platform; // empty: Qt's own choice
};

// Qt tries the platforms in such a list from left to right, so Wayland remains the fallback if the
// X plugin cannot start.
const std::string kThroughX = "xcb;wayland";

TEST(PlatformChoiceTest, FollowsTheSession) {
    const std::vector<Case> cases = {
        {"Wayland with XWayland", {"", ":0", "wayland-0", "wayland"}, kThroughX},
        {"Wayland with XWayland, no session type", {"", ":0", "wayland-0", ""}, kThroughX},
        {"Wayland session type alone names Wayland", {"", ":1", "", "wayland"}, kThroughX},
        {"Wayland alone", {"", "", "wayland-0", "wayland"}, ""},
        {"X11", {"", ":0", "", "x11"}, ""},
        {"X11, no session type", {"", ":0", "", ""}, ""},
        {"no display at all", {"", "", "", ""}, ""},
        {"user chose Wayland", {"wayland", ":0", "wayland-0", "wayland"}, ""},
        {"user chose X", {"xcb", ":0", "wayland-0", "wayland"}, ""},
        {"user chose offscreen", {"offscreen", ":0", "wayland-0", ""}, ""},
    };
    for (const Case& c : cases) {
        // Prints the row's description, which tells the cases apart when one of them fails.
        EXPECT_EQ(PlatformFor(c.variables), c.platform) << c.session;
    }
}

// The real environment, read and written: restored after each test.
class PlatformChoiceEnvironmentTest : public testing::Test {
protected:
    // The position of a name here is also the position of its old value in saved_, so setup and
    // teardown must go through the list in the same order.
    static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                             "XDG_SESSION_TYPE"};

    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv. A
            // missing variable is kept as nullopt, so teardown can tell it from one that was set
            // but empty.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }

    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }

    static std::string Platform() {
        const char* value = std::getenv("QT_QPA_PLATFORM");
        // A marker instead of an empty string, so a variable that was never written differs from
        // one written as empty.
        return value ? value : "(unset)";
    }

    std::vector<std::optional<std::string>> saved_;
};

TEST_F(PlatformChoiceEnvironmentTest, AWaylandSessionWithXIsSentThroughX) {
    setenv("DISPLAY", ":0", 1);
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    setenv("QT_QPA_PLATFORM", "", 1); // empty counts as unset
    toolkit::detail::ChoosePlatform();
    EXPECT_EQ(Platform(), kThroughX);
}

TEST_F(PlatformChoiceEnvironmentTest, TheUsersChoiceAndOtherSessionsAreLeftAlone) {
    // Setup has cleared DISPLAY, so there is no X to go through and the variable must stay unset.
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    toolkit::detail::ChoosePlatform();
    EXPECT_EQ(Platform(), "(unset)") << "Wayland alone";

    setenv("DISPLAY", ":0", 1);
    // WAYLAND_DISPLAY is still set from the first half, so without this choice the session would
    // be sent through X.
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    toolkit::detail::ChoosePlatform();
    EXPECT_EQ(Platform(), "wayland");
}

} // namespace
