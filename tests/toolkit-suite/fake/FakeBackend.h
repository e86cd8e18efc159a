#pragma once

#include "../UserActions.h"
#include "toolkit/Control.h"
#include "toolkit/UpDown.h"

#include <string>
#include <vector>

// What a fake control keeps in place of a widget.
struct toolkit::TControl::Native {
    TControl* parent = nullptr;
    TUpDown* spinner = nullptr; // of a field bound to one
    struct {
        int left = 0, top = 0, width = 0, height = 0;
    } bounds;
    std::string text;
    bool selectedAll = false;
    bool checked = false;
    bool enabled = true;
    bool visible = false;
};

namespace fake {

// The boxes shown so far, each answered with OK at once.
std::vector<toolkitsuite::SeenBox>& BoxesShown();

} // namespace fake
