#pragma once

#include "Control.h"

#include <string>

namespace toolkit {

// A picture sized to its bitmap. The colour of the lower-left pixel is
// transparent, so the figure stands on whatever lies behind.
class TImage : public TControl {
public:
    TImage(std::string name, TControl& parent);

    // resourcePath names an embedded picture, e.g. ":/ui/logo.xpm".
    void LoadTransparentPicture(const std::string& resourcePath);
};

} // namespace toolkit
