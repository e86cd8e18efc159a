#include "capture/CaptureFormats.h"

#include "capture/CsvReader.h"
#include "capture/FlipperReader.h"
#include "capture/SigrokSession.h"
#include "capture/VcdReader.h"

#include <array>

namespace twdecode {

const CaptureFormat* RecognisedCapture(std::string_view head) {
    const std::array<const CaptureFormat*, 4> formats{&SigrokSessionFormat(), &VcdFormat(),
                                                      &CsvFormat(), &FlipperFormat()};
    const CaptureFormat* best = nullptr;
    int bestConfidence = 0;
    for (const CaptureFormat* format : formats) {
        const int confidence = format->confidence(head);
        if (confidence > bestConfidence) {
            best = format;
            bestConfidence = confidence;
        }
    }
    return best;
}

} // namespace twdecode
