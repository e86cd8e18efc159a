#pragma once

#include "Control.h"

#include <string>

namespace toolkit {

// A rectangle drawn with a pen (its outline, inside the bounds) and a brush.
class TShape : public TControl {
public:
    TShape(std::string name, TControl& parent);

    void SetPen(TColor color, int width);
    void SetBrush(TColor color);
};

} // namespace toolkit
