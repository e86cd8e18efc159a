// The user's actions on the fake platform: each changes what the control keeps
// as a widget would, and reports it to the control as a platform's part does.
#include "../UserActions.h"
#include "FakeBackend.h"

#include <cctype>

namespace toolkitsuite {

using namespace toolkit;

namespace {

TForm* FormOf(TControl& control) {
    TControl* at = &control;
    while (at->NativeSide().parent != nullptr) {
        at = at->NativeSide().parent;
    }
    return dynamic_cast<TForm*>(at);
}

} // namespace

void ShowForm(TForm& form) {
    form.Show();
}

void Type(TEdit& edit, char32_t character) {
    const char32_t key = edit.CharacterTyped(character);
    if (key == 0) {
        return;
    }
    TControl::Native& field = edit.NativeSide();
    if (field.selectedAll) {
        field.text.clear();
        field.selectedAll = false;
    }
    if (key == U'\b') {
        if (!field.text.empty()) {
            field.text.pop_back();
        }
    } else if (key >= U' ' && key < 0x80) {
        field.text += static_cast<char>(key);
    } else {
        return; // control characters type nothing into the field
    }
    edit.TextShown(field.text);
}

void SelectAll(TEdit& edit) {
    edit.NativeSide().selectedAll = true;
}

void PasteOver(TEdit& edit, const std::string& text) {
    edit.NativeSide().text = text;
    edit.NativeSide().selectedAll = false;
    edit.TextShown(text);
}

void Click(TCheckBox& box) {
    if (box.Enabled()) {
        box.NativeSide().checked = !box.NativeSide().checked;
        box.StateShown(box.NativeSide().checked);
    }
}

void ClickArrow(TUpDown& upDown, bool up) {
    if (upDown.Enabled()) {
        upDown.Step(up);
    }
}

void PressKey(TEdit& edit, int key) {
    TForm* form = FormOf(edit);
    if (form != nullptr && form->KeyBeforeControl(key, {})) {
        return;
    }
    TUpDown* spinner = edit.NativeSide().spinner;
    if (spinner != nullptr && (key == vk::Up || key == vk::Down)) {
        spinner->Step(key == vk::Up);
    } else if (std::isalpha(key)) {
        Type(edit, static_cast<char32_t>(std::tolower(key)));
    }
}

std::vector<SeenBox> AnsweringBoxes(int, const std::function<void()>& action) {
    fake::BoxesShown().clear();
    action();
    return fake::BoxesShown();
}

} // namespace toolkitsuite
