#pragma once

#include "Color.h"

#include <optional>
#include <string>

namespace toolkit {

// A control's font: a pixel height rather than points, since the layout is
// measured in pixels.
struct TFont {
    std::string Family = "Liberation Sans";
    int PixelHeight = 11;
    bool Bold = false;
    std::optional<TColor> Color = std::nullopt; // the default text colour when empty
};

} // namespace toolkit
