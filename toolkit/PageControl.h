#pragma once

#include "Control.h"

#include <string>

namespace toolkit {

class TPageControl;

// One page of a page control; its children are placed relative to the page's
// client area.
class TTabSheet : public TControl {
public:
    TTabSheet(std::string name, TPageControl& pageControl, const std::string& caption);
};

// Pages behind a row of tabs. The user switches pages by clicking a tab, with
// the arrow keys on the tab row and with Ctrl+Tab inside the control.
class TPageControl : public TControl {
public:
    TPageControl(std::string name, TControl& parent);

    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    int PageCount() const;
};

} // namespace toolkit
