#include "platform/HelpNote.h"

namespace twdecode::platform {

std::string_view HelpNote() {
    return {};
}

} // namespace twdecode::platform
