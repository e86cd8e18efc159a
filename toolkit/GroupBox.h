#pragma once

#include "Control.h"

#include <string>

namespace toolkit {

// A framed group with a caption; its children are placed relative to its
// top-left corner.
class TGroupBox : public TControl {
public:
    TGroupBox(std::string name, TControl& parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
};

} // namespace toolkit
