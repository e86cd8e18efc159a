#pragma once

#include <string>

namespace toolkit {

// Anything a form owns and a handler can receive as Sender: it has a name,
// by which the form finds it, and a Tag, by which a shared handler tells
// its senders apart.
class TComponent {
public:
    explicit TComponent(std::string name) : name_(std::move(name)) {}
    virtual ~TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }

    int Tag = 0;

private:
    std::string name_;
};

} // namespace toolkit
