#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace toolkit {

enum class TModalResult { None, Ok, Cancel, Yes, No };
enum class TMsgIcon { None, Error, Warning, Information, Question };

struct TMsgButton {
    std::string Caption;
    TModalResult Result;
};

// A modal box centred on the screen. Enter and Space choose the default button,
// Escape the cancel button; closing the box with its window's close command
// (title-bar button, Alt+F4) returns Cancel whatever its buttons are.
TModalResult ShowMessageBox(const std::string& caption, const std::string& text, TMsgIcon icon,
                            const std::vector<TMsgButton>& buttons, std::size_t defaultButton,
                            std::size_t cancelButton);

// A box with a single "OK" button, both default and cancel.
TModalResult ShowOkBox(const std::string& caption, const std::string& text, TMsgIcon icon);

} // namespace toolkit
