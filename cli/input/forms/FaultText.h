#pragma once

#include <string>
#include <utility>

namespace twdecode::forms {

// Where a form says why a read does not parse. A line of reads wants the
// words; log search skips such a word and asks for none, so that a noisy log
// line builds no text and allocates nothing.
class FaultText {
public:
    FaultText() = default; // nobody reads it
    explicit FaultText(std::string& text) : text_(&text) {}

    // Writes the text `make` builds when someone reads it; false, so that a
    // form says `return fault.Refuse(...)`.
    template <typename Make> bool Refuse(Make&& make) const {
        if (text_ != nullptr) {
            *text_ = std::forward<Make>(make)();
        }
        return false;
    }

private:
    std::string* text_ = nullptr;
};

} // namespace twdecode::forms
