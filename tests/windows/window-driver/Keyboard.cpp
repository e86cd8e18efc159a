#include "Keyboard.h"

#include "StepFailure.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace {

constexpr DWORD kKeyPause = 40;
constexpr DWORD kTypingPause = 60;
// How long a person typing holds Shift before the key it is held for, and
// after it.
constexpr DWORD kShiftHeld = 30;
constexpr std::string_view kShift = "shift+";

struct NamedKey {
    std::string_view Name;
    WORD Key;
    // Tells the separate Delete, Home, End and arrow keys from the numeric keypad keys that share
    // their scan codes.
    bool Extended;
};

constexpr std::array kNamedKeys{
    NamedKey{"Tab", VK_TAB, false},       NamedKey{"Escape", VK_ESCAPE, false},
    NamedKey{"Return", VK_RETURN, false}, NamedKey{"BackSpace", VK_BACK, false},
    NamedKey{"Delete", VK_DELETE, true},  NamedKey{"Home", VK_HOME, true},
    NamedKey{"End", VK_END, true},        NamedKey{"Left", VK_LEFT, true},
    NamedKey{"Right", VK_RIGHT, true},
};

INPUT KeyEvent(WORD key, bool extended, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

// Shift encloses the key: "shift+Tab" becomes Shift down, Tab down, Tab up, Shift up. Leaving out
// the last event would keep Shift held for later strokes.
void Stroke(std::vector<INPUT>& inputs, WORD key, bool extended, bool shifted) {
    if (shifted)
        inputs.push_back(KeyEvent(VK_SHIFT, false, false));
    inputs.push_back(KeyEvent(key, extended, false));
    inputs.push_back(KeyEvent(key, extended, true));
    if (shifted)
        inputs.push_back(KeyEvent(VK_SHIFT, false, true));
}

// A character as the key of the keyboard layout that types it; one the
// layout lacks is sent as the character itself.
void CharacterStroke(std::vector<INPUT>& inputs, wchar_t character) {
    const SHORT scan = VkKeyScanW(character);
    if (scan == -1) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = character;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(input);
        return;
    }
    // The low byte is the virtual key and bit 0 of the high byte means Shift. On a US layout "A"
    // gives 0x0141: key 0x41 with Shift.
    Stroke(inputs, LOBYTE(scan), false, (HIBYTE(scan) & 1) != 0);
}

void Send(std::vector<INPUT> inputs) {
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size())
        throw StepFailure("the system took " + std::to_string(sent) + " of " +
                          std::to_string(inputs.size()) + " key events");
}

} // namespace

void PressKey(std::string_view name) {
    const bool shifted = name.starts_with(kShift);
    if (shifted)
        name.remove_prefix(kShift.size());
    for (const NamedKey& key : kNamedKeys) {
        if (key.Name == name) {
            std::vector<INPUT> inputs;
            Stroke(inputs, key.Key, key.Extended, shifted);
            Send(std::move(inputs));
            Sleep(kKeyPause);
            return;
        }
    }
    throw StepFailure("no key named " + std::string(name));
}

namespace {

bool IsShiftRelease(const INPUT& input) {
    return input.type == INPUT_KEYBOARD && input.ki.wVk == VK_SHIFT &&
           (input.ki.dwFlags & KEYEVENTF_KEYUP) != 0;
}

// Shift is pressed a moment before the key and let go a moment after it, not
// with it: whatever the key makes the program do happens with Shift held.
void SendHoldingShiftAround(std::vector<INPUT> inputs) {
    if (inputs.size() < 3 || !IsShiftRelease(inputs.back())) {
        Send(std::move(inputs));
        return;
    }
    const INPUT press = inputs.front();
    const INPUT release = inputs.back();
    Send({press});
    Sleep(kShiftHeld);
    Send(std::vector<INPUT>(inputs.begin() + 1, inputs.end() - 1));
    Sleep(kShiftHeld);
    Send({release});
}

} // namespace

void TypeText(std::wstring_view text) {
    for (const wchar_t character : text) {
        std::vector<INPUT> inputs;
        CharacterStroke(inputs, character);
        SendHoldingShiftAround(std::move(inputs));
        Sleep(kTypingPause);
    }
}

// All the events go in with a single call, so the keys can queue up faster than the window handles
// them.
void TypeBurst(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (const wchar_t character : text)
        CharacterStroke(inputs, character);
    Send(std::move(inputs));
}

void TypeOnKeypad(std::wstring_view text) {
    std::vector<INPUT> inputs;
    // The keypad types digits only while Num Lock is on.
    if ((GetKeyState(VK_NUMLOCK) & 1) == 0)
        Stroke(inputs, VK_NUMLOCK, false, false);
    for (const wchar_t character : text) {
        if (character == L'.')
            Stroke(inputs, VK_DECIMAL, false, false);
        else if (character >= L'0' && character <= L'9')
            Stroke(inputs, static_cast<WORD>(VK_NUMPAD0 + (character - L'0')), false, false);
        else
            throw StepFailure("no keypad key types " +
                              std::string(1, static_cast<char>(character)));
    }
    Send(std::move(inputs));
}

std::string KeyboardLayout() {
    const char* layout = std::getenv("TW_KEYBOARD_LAYOUT");
    return layout != nullptr && *layout != '\0' ? layout : "us";
}
