#pragma once

#include <string>

namespace twdecode::testing {

// The example capture the package installs (docs/capture-exemple.sr): a
// sigrok session at 1 MHz of a reader whose pulses are too long for many
// panels (350 to 400 µs), sending card 123/4567 in H10301, then, with a
// noise spike on D1, the same card again.
std::string ExampleCapture();

} // namespace twdecode::testing
