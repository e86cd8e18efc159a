#pragma once

#include <string>

namespace toolkit::detail {

// Shows a failure raised while no application object exists (before it is
// made, after it is gone): in a box when the platform can still show one,
// else on standard error. Each platform's implementation provides it.
void ShowFailureWithoutApplication(const std::string& message);

// The caption of an error box while the program has no title (yet): the name
// the platform knows the program by. Each platform's implementation provides it.
std::string ProgramCaption();

} // namespace toolkit::detail
