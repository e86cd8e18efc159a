#pragma once

#include <stdexcept>

// What a step found instead of what it expected; ends the scenario.
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
