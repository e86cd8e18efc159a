#include "ScenarioPlayer.h"

#include "Controls.h"
#include "Keyboard.h"
#include "MessageBoxWindow.h"
#include "Mouse.h"
#include "RemoteMemory.h"
#include "StepFailure.h"
#include "Waiting.h"
#include "Wide.h"

#include <commctrl.h>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace {

using Action = void (ScenarioPlayer::*)(const Step&);

const std::string& Argument(const Step& step, std::size_t index) {
    if (index >= step.Arguments.size())
        throw StepFailure("missing argument " + std::to_string(index + 1));
    return step.Arguments[index];
}

std::string ArgumentOr(const Step& step, std::size_t index, std::string fallback) {
    return index < step.Arguments.size() ? step.Arguments[index] : std::move(fallback);
}

int Number(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0')
        throw StepFailure("not a number: " + text);
    return static_cast<int>(value);
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

POINT Middle(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A spinner's arrows are its upper and lower halves.
POINT ArrowPoint(HWND spinner, const std::string& arrow) {
    const RECT rect = ScreenRect(spinner);
    const LONG quarter = (rect.bottom - rect.top) / 4;
    if (arrow == "up")
        return {Middle(rect).x, rect.top + quarter};
    if (arrow == "down")
        return {Middle(rect).x, rect.bottom - 1 - quarter};
    throw StepFailure("no arrow " + arrow);
}

// The tab captioned caption, asked of the tab control inside the program.
POINT TabPoint(DWORD process, HWND tabs, const std::string& caption) {
    constexpr int kTextSize = 256;
    const RemoteMemory memory(process, sizeof(TCITEMW) + kTextSize * sizeof(wchar_t));
    const auto count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<LPWSTR>(memory.At(sizeof(TCITEMW)));
        item.cchTextMax = kTextSize;
        memory.Write(0, &item, sizeof item);
        SendMessageW(tabs, TCM_GETITEMW, index, memory.At(0));
        wchar_t text[kTextSize] = {};
        memory.Read(sizeof(TCITEMW), text, sizeof text - sizeof(wchar_t));
        if (Narrow(text) != caption)
            continue;
        RECT rect{};
        SendMessageW(tabs, TCM_GETITEMRECT, index, memory.At(0));
        memory.Read(0, &rect, sizeof rect);
        MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return Middle(rect);
    }
    throw StepFailure("no tab " + Quoted(caption));
}

} // namespace

constexpr DWORD kFocusSettles = 500; // milliseconds

void ScenarioPlayer::Play(const Step& step) {
    static const std::pair<const char*, Action> actions[] = {
        {"start", &ScenarioPlayer::Start},
        {"key", &ScenarioPlayer::Key},
        {"type", &ScenarioPlayer::Type},
        {"burst", &ScenarioPlayer::Burst},
        {"keypad", &ScenarioPlayer::Keypad},
        {"layout", &ScenarioPlayer::Layout},
        {"click", &ScenarioPlayer::ClickControl},
        {"double-click", &ScenarioPlayer::DoubleClickControl},
        {"expect", &ScenarioPlayer::Expect},
        {"checked", &ScenarioPlayer::Checked},
        {"box", &ScenarioPlayer::Box},
        {"answer", &ScenarioPlayer::Answer},
        {"client-size", &ScenarioPlayer::ClientSize},
        {"centred", &ScenarioPlayer::Centred},
        {"topmost", &ScenarioPlayer::Topmost},
        {"exit", &ScenarioPlayer::Exit},
    };
    for (const auto& [name, action] : actions)
        if (step.Action == name)
            return (this->*action)(step);
    throw StepFailure("no step " + step.Action);
}

const RunningProgram& ScenarioPlayer::Running() const {
    if (!running_)
        throw StepFailure("the program was not started");
    return *running_;
}

void ScenarioPlayer::BringForward() const {
    HWND box = ShownBox(Running());
    HWND front = box != nullptr ? box : Running().Window();
    if (GetForegroundWindow() == front)
        return;
    SetForegroundWindow(front);
    if (!WaitUntil([front] { return GetForegroundWindow() == front; }, 3000))
        throw StepFailure("the window cannot be brought in front");
}

POINT ScenarioPlayer::ClickPoint(const std::string& target) const {
    const std::size_t dot = target.find('.');
    HWND control = FindControl(Running().Window(), target.substr(0, dot));
    if (dot == std::string::npos)
        return Middle(ScreenRect(control));
    const std::string part = target.substr(dot + 1);
    if (target.starts_with("UpDown"))
        return ArrowPoint(control, part);
    return TabPoint(Running().Id(), control, part);
}

void ScenarioPlayer::Start(const Step& step) {
    running_.reset();
    running_ = std::make_unique<RunningProgram>(program_, Wide(ArgumentOr(step, 0, "")));
    BringForward();
    // Wine takes the state of the modifier keys from the X server when the
    // window manager's focus reaches the new window, a moment after it came
    // in front: a Shift sent before then, which X never saw, would be
    // forgotten and the key after it typed unshifted.
    Sleep(kFocusSettles);
}

void ScenarioPlayer::Key(const Step& step) {
    BringForward();
    std::istringstream keys(Argument(step, 0));
    for (std::string key; keys >> key;)
        PressKey(key);
}

void ScenarioPlayer::Type(const Step& step) {
    BringForward();
    TypeText(Wide(Argument(step, 0)));
}

void ScenarioPlayer::Burst(const Step& step) {
    BringForward();
    TypeBurst(Wide(Argument(step, 0)));
}

void ScenarioPlayer::Keypad(const Step& step) {
    BringForward();
    TypeOnKeypad(Wide(Argument(step, 0)));
}

// Wine takes the keyboard layout from the X server when a program starts: the
// scenarios of one layout are played in a run of their own, started after the
// layout was set (tests/windows/window-under-wine).
void ScenarioPlayer::Layout(const Step& step) {
    if (Argument(step, 0) != KeyboardLayout())
        throw StepFailure("the keys are typed with the layout " + KeyboardLayout());
}

void ScenarioPlayer::ClickControl(const Step& step) {
    BringForward();
    Click(ClickPoint(Argument(step, 0)), Number(ArgumentOr(step, 1, "1")));
}

void ScenarioPlayer::DoubleClickControl(const Step& step) {
    BringForward();
    DoubleClick(ClickPoint(Argument(step, 0)));
}

void ScenarioPlayer::Expect(const Step& step) {
    HWND control = FindControl(Running().Window(), Argument(step, 0));
    const std::string expected = ArgumentOr(step, 1, "");
    if (!WaitUntil([&] { return TextOf(control) == expected; }))
        throw StepFailure("shows " + Quoted(TextOf(control)) + ", expected " + Quoted(expected));
}

void ScenarioPlayer::Checked(const Step& step) {
    HWND box = FindControl(Running().Window(), Argument(step, 0));
    const bool expected = Argument(step, 1) == "yes";
    if (!WaitUntil([&] { return IsChecked(box) == expected; }))
        throw StepFailure(expected ? "not checked" : "checked");
}

void ScenarioPlayer::Box(const Step& step) {
    const std::string& caption = Argument(step, 0);
    const std::string& message = Argument(step, 1);
    HWND box = nullptr;
    const auto shown = [&] {
        box = ShownBox(Running());
        return box != nullptr && TextOf(box) == caption && MessageOf(box) == message;
    };
    if (!WaitUntil(shown))
        throw StepFailure(box == nullptr ? std::string("no box shown")
                                         : "the box shows " + Quoted(TextOf(box)) + " " +
                                               Quoted(MessageOf(box)));
}

void ScenarioPlayer::Answer(const Step& step) {
    const std::string& how = Argument(step, 0);
    HWND box = ShownBox(Running());
    if (box == nullptr)
        throw StepFailure("no box to answer");
    if (how == "close") {
        // What the title bar's close button sends.
        PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (how == "OK") {
        BringForward();
        Click(Middle(ScreenRect(ButtonOf(box, how))));
    } else {
        BringForward();
        PressKey(how);
    }
    if (!WaitUntil([this] { return ShownBox(Running()) == nullptr; }))
        throw StepFailure("the box stays");
}

void ScenarioPlayer::ClientSize(const Step& step) {
    RECT client{};
    GetClientRect(Running().Window(), &client);
    const int width = Number(Argument(step, 0));
    const int height = Number(Argument(step, 1));
    if (client.right != width || client.bottom != height)
        throw StepFailure(std::to_string(client.right) + " x " + std::to_string(client.bottom));
}

void ScenarioPlayer::Centred(const Step&) {
    const RECT frame = ScreenRect(Running().Window());
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // As in the Linux driver: the program centres the frame it expects, which
    // a window manager may draw a few pixels higher.
    constexpr int kSlack = 4;
    const bool centred = std::abs(frame.left + frame.right - screenWidth) <= 2 * kSlack &&
                         std::abs(frame.top + frame.bottom - screenHeight) <= 2 * kSlack;
    if (!centred)
        throw StepFailure("window at " + std::to_string(frame.left) + "," +
                          std::to_string(frame.top) + " to " + std::to_string(frame.right) + "," +
                          std::to_string(frame.bottom) + " on a screen of " +
                          std::to_string(screenWidth) + " x " + std::to_string(screenHeight));
}

void ScenarioPlayer::Topmost(const Step& step) {
    const bool expected = Argument(step, 0) == "yes";
    HWND window = Running().Window();
    const auto topmost = [window] {
        return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    };
    if (!WaitUntil([&] { return topmost() == expected; }))
        throw StepFailure(expected ? "not topmost" : "still topmost");
}

void ScenarioPlayer::Exit(const Step& step) {
    const auto code = Running().ExitCode(20000);
    if (!code)
        throw StepFailure(IsWindowVisible(Running().Window())
                              ? "the program is still running, its window shown"
                              : "the program is still running, its window no longer shown");
    if (*code != static_cast<DWORD>(Number(Argument(step, 0))))
        throw StepFailure("exit code " + std::to_string(*code));
}
