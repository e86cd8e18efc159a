#include "Form.h"

#include <algorithm>
#include <cctype>

// The controls a form owns and how its handlers find them, the same on every
// platform.

namespace toolkit {

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

TForm::TForm() : TForm("Form") {
}

TComponent* TForm::FindComponent(std::string_view name) const {
    const auto found = std::ranges::find_if(components_, [name](const auto& component) {
        return SameNameIgnoringCase(component->Name(), name);
    });
    return found != components_.end() ? found->get() : nullptr;
}

} // namespace toolkit
