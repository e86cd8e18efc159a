#include "jobs/EncodingRun.h"

#include "encoding/Encoder.h"
#include "io/ExitStatus.h"

namespace twdecode {

int RunEncoding(const Options& options, const decoding::FormatCatalogue& catalogue, JobIo& io) {
    const EncodingOutcome outcome = EncodeCards(options, catalogue, io.out, io.colour);
    if (outcome.status == UsageFault) {
        io.errors.UsageFault(outcome.fault);
    } else if (outcome.status != AllDecoded) {
        io.errors.Fault(outcome.fault);
    }
    return outcome.status;
}

} // namespace twdecode
