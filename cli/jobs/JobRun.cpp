#include "jobs/JobRun.h"

#include "io/ExitStatus.h"
#include "jobs/BatchRun.h"
#include "jobs/DeductionRun.h"
#include "jobs/EncodingRun.h"
#include "jobs/OsdpRun.h"
#include "output/FormatList.h"

namespace twdecode {

JobRun RunOf(Job job) {
    switch (job) {
    case Job::Wiegand:
    case Job::Magnetic:
        break;
    case Job::Encode:
        return RunEncoding;
    case Job::ListFormats:
        return RunFormatList;
    case Job::Deduce:
        return RunDeduction;
    case Job::Osdp:
        return RunOsdp;
    }
    return RunDecoding;
}

int RunFormatList(const Options& options, const decoding::FormatCatalogue& catalogue, JobIo& io) {
    WriteFormatList(catalogue, options.format, io.out);
    return AllDecoded;
}

} // namespace twdecode
