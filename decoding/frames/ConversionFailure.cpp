#include "decoding/frames/ConversionFailure.h"

namespace decoding {

namespace {

// The technician reads the offending text between quotes; the error box adds
// the closing full stop itself, so the message must not carry one.
std::string MessageFor(std::string_view offendingText) {
    std::string message = "'";
    message += offendingText;
    message += "' n'est pas une valeur entière correcte";
    return message;
}

} // namespace

ConversionFailure::ConversionFailure(std::string_view offendingText)
    : std::runtime_error(MessageFor(offendingText)), offendingText_(offendingText) {
}

} // namespace decoding
