#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace decoding {

// Raised when a field text is not a whole number. The message is the one the
// technician sees (the error box adds the closing full stop).
class ConversionFailure : public std::runtime_error {
public:
    explicit ConversionFailure(std::string_view offendingText);

    const std::string& OffendingText() const noexcept { return offendingText_; }

private:
    std::string offendingText_;
};

} // namespace decoding
