#pragma once

#include <QObject>

namespace toolkit::detail {

// The child of `parent` that is a T. QObject::findChild would need T to carry
// Q_OBJECT: without it, qobject_cast takes any child for a T.
template <class T> T* OwnChild(const QObject& parent) {
    for (QObject* child : parent.children()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace toolkit::detail
