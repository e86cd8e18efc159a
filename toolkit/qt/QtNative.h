#pragma once

#include "toolkit/Control.h"

#include <QWidget>
#include <memory>

namespace toolkit {

// On Qt a control is one widget, which belongs to its Qt parent (a form's
// window to the form).
struct TControl::Native {
    QWidget* widget;
};

namespace detail {

inline std::unique_ptr<TControl::Native> NativeFor(QWidget* widget) {
    return std::make_unique<TControl::Native>(TControl::Native{widget});
}

} // namespace detail

} // namespace toolkit
