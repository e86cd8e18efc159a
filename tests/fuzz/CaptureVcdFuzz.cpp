// The vcd capture reader on arbitrary bytes (see CaptureFuzz.h).
#include "CaptureFuzz.h"
#include "capture/VcdReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzCapture(twdecode::VcdFormat(), data, size);
    return 0;
}
