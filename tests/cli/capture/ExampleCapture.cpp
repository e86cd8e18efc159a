#include "ExampleCapture.h"

#include "CaptureWriter.h"

namespace twdecode::testing {

std::string ExampleCapture() {
    WireScript script;
    script.GrowingFrame(H10301Bits, 40'000'000, 350'000, 400'000, 2'000'000);
    script.GrowingFrame(H10301Bits, 240'000'000, 350'000, 400'000, 2'000'000);
    script.Pulse(1, 251'000'000, 3'000);
    return SigrokSessionOf(script, 1000, true, Probes{"D0", "D1"});
}

} // namespace twdecode::testing
