#pragma once

// What the number fields accept from the keyboard: digits, and backspace to
// take one back.
inline bool IsDigitOrBackspace(char32_t key) {
    return key == 8 || (key >= U'0' && key <= U'9');
}
