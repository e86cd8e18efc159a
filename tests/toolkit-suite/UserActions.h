#pragma once

// What a user does to the toolkit's controls, done on each platform as that
// platform's user does it: the one toolkit suite (the tests beside this file)
// is written against these and the toolkit's own headers, and runs on every
// platform's controls: a fake platform in-process (fake/), real Qt widgets
// offscreen (qt/), real Win32 controls under Wine (win32/).

#include "toolkit/CheckBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/UpDown.h"

#include <functional>
#include <string>
#include <vector>

namespace toolkitsuite {

// Shows the form as the program does and gives it the keyboard.
void ShowForm(toolkit::TForm& form);

// Types one character into the field, as the keyboard does while the field
// has the focus (control characters included: backspace 8, Ctrl+V 22).
void Type(toolkit::TEdit& edit, char32_t character);
// Selects the field's whole text, as entering it with the Tab key does.
void SelectAll(toolkit::TEdit& edit);
// Replaces the field's whole text with a paste, which types no character.
void PasteOver(toolkit::TEdit& edit, const std::string& text);

// Clicks the box with the mouse.
void Click(toolkit::TCheckBox& box);

// Clicks the spinner's up or down arrow with the mouse.
void ClickArrow(toolkit::TUpDown& upDown, bool up);

// Presses the key with this code (an upper-case letter, a digit, or a
// toolkit::vk code) in `edit`, which has the focus in a shown form.
void PressKey(toolkit::TEdit& edit, int key);

// An error box, as the user saw it.
struct SeenBox {
    std::string Caption;
    std::string Text;
};

// Does `action`, answering with OK every box it shows (at most `expected`),
// and returns the boxes seen, in order.
std::vector<SeenBox> AnsweringBoxes(int expected, const std::function<void()>& action);

} // namespace toolkitsuite
