#pragma once

#include <string>

namespace toolkit::detail {

// The error box ends a message with a full stop when its last character sorts
// after one. Compared as bytes: a character outside ASCII ends in a byte above
// '.', so it gets one too.
inline std::string WithFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message += '.';
    }
    return message;
}

} // namespace toolkit::detail
