// The sigrok capture reader on arbitrary bytes (see CaptureFuzz.h).
#include "CaptureFuzz.h"
#include "capture/SigrokSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzCapture(twdecode::SigrokSessionFormat(), data, size);
    return 0;
}
