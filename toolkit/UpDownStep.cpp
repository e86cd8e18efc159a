#include "Delivery.h"
#include "Edit.h"
#include "UpDown.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

// How a spinner steps, the same on every platform: the platform's part only
// turns arrow clicks and the Up and Down keys into Step.

namespace toolkit {

namespace {

// The number a field shows: blanks, an optional sign and decimal digits, as
// a 32-bit value. Anything else is no number.
std::optional<std::int32_t> ShownNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(start);
    // from_chars reads a minus sign but no plus sign.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Proposals are 16-bit: one past 32767 is -32768. Modular conversion, so the
// wrap is defined behaviour.
std::int16_t WrapToInt16(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

} // namespace

void TUpDown::SetPosition(std::int16_t position) {
    position_ = position;
    if (associate_ != nullptr) {
        associate_->SetText(std::to_string(position));
    }
}

void TUpDown::Step(bool up) {
    // The field is the value: a number typed or set there counts, and the
    // remembered position only stands in while the field shows none.
    const std::optional<std::int32_t> shown =
        associate_ != nullptr ? ShownNumber(associate_->Text()) : std::nullopt;
    const std::int32_t current = shown.value_or(position_);
    // Handlers receive the step as a 16-bit value, wrapped if it must be; the
    // spinner itself moves by the true step, so it never wraps around.
    const std::int64_t step = std::int64_t{current} + (up ? 1 : -1);
    const std::int16_t proposal = WrapToInt16(step);
    const bool beyondLimit = up ? step > max_ : step < min_;
    const TUpDownDirection direction = beyondLimit ? TUpDownDirection::None
                                       : up        ? TUpDownDirection::Up
                                                   : TUpDownDirection::Down;
    // Two notifications, two deliveries: a failure in the first still lets the
    // second run, and a failure in either leaves the permission as it stood.
    bool allow = true;
    Raise(OnChanging, this, allow);
    Raise(OnChangingEx, this, allow, proposal, direction);
    // An empty range has no value to move to.
    if (!allow || min_ > max_) {
        return;
    }
    const auto target =
        static_cast<std::int16_t>(std::clamp(step, std::int64_t{min_}, std::int64_t{max_}));
    if (target == current) {
        return;
    }
    position_ = target;
    if (associate_ != nullptr) {
        associate_->SetText(std::to_string(target));
    }
}

} // namespace toolkit
