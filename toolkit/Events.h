#pragma once

#include <cstdint>
#include <functional>

namespace toolkit {

class TComponent;

// Modifier keys held during a key event.
struct TShiftState {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};

enum class TUpDownDirection { None, Up, Down };

// Key codes of the key-down notification, as the form's handlers know them.
namespace vk {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
} // namespace vk

using TNotifyEvent = std::function<void(TComponent* Sender)>;
// Key is the typed character; setting it to 0 discards it.
using TKeyPressEvent = std::function<void(TComponent* Sender, char32_t& Key)>;
// Key is the key code (vk::…, or the upper-case letter or digit); setting it to 0 swallows it.
using TKeyEvent = std::function<void(TComponent* Sender, int& Key, TShiftState Shift)>;
using TUDChangingEvent = std::function<void(TComponent* Sender, bool& AllowChange)>;
using TUDChangingEventEx = std::function<void(TComponent* Sender, bool& AllowChange,
                                              std::int16_t NewValue, TUpDownDirection Direction)>;

} // namespace toolkit
