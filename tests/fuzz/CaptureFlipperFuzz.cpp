// The flipper capture reader on arbitrary bytes (see CaptureFuzz.h).
#include "CaptureFuzz.h"
#include "capture/FlipperReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzCapture(twdecode::FlipperFormat(), data, size);
    return 0;
}
