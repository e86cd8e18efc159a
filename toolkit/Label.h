#pragma once

#include "Control.h"

#include <string>

namespace toolkit {

// A static text of fixed size.
class TLabel : public TControl {
public:
    TLabel(std::string name, TControl& parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Lays the caption out on a fixed pitch: every visible character advances
    // by `pixels` and blanks by none, so that a row of dots can line up with a
    // row of fields whatever the font's own widths are.
    void SetGlyphPitch(int pixels);
};

} // namespace toolkit
