#include "Mouse.h"

#include "StepFailure.h"

#include <vector>

namespace {

// A person's pace of repeated clicks: within the double-click time, where
// each click on a spinner's arrow must still count.
constexpr DWORD kClickPause = 150;

// Absolute mouse coordinates run from 0 to 65535 across the screen; the
// middle of the pixel keeps the rounding on it.
LONG Absolute(LONG pixel, int screen) {
    return static_cast<LONG>((2LL * pixel + 1) * 65536 / (2LL * screen));
}

INPUT MouseEvent(POINT point, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = Absolute(point.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Absolute(point.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    return input;
}

void Send(std::vector<INPUT> inputs) {
    if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
        throw StepFailure("the system refused the mouse events");
}

void Press(std::vector<INPUT>& inputs, POINT point) {
    inputs.push_back(MouseEvent(point, MOUSEEVENTF_LEFTDOWN));
    inputs.push_back(MouseEvent(point, MOUSEEVENTF_LEFTUP));
}

} // namespace

void Click(POINT point, int times) {
    Send({MouseEvent(point, 0)});
    for (int click = 0; click < times; ++click) {
        std::vector<INPUT> inputs;
        Press(inputs, point);
        Send(std::move(inputs));
        Sleep(kClickPause);
    }
}

void DoubleClick(POINT point) {
    std::vector<INPUT> inputs{MouseEvent(point, 0)};
    Press(inputs, point);
    Press(inputs, point);
    Send(std::move(inputs));
    Sleep(kClickPause);
}
