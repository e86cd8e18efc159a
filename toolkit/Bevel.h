#pragma once

#include "Control.h"

#include <string>

namespace toolkit {

// A sunken etched box; two pixels wide it shows as an etched line.
class TBevel : public TControl {
public:
    TBevel(std::string name, TControl& parent);
};

} // namespace toolkit
