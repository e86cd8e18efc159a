#pragma once

#include "capture/CaptureReader.h"
#include "capture/ChannelChoice.h"
#include "wire/WireFramer.h"

#include <functional>
#include <memory>
#include <string>

namespace twdecode {

// Reads one capture from its file: the format's reader gives the levels,
// the chosen channels become D0 and D1, the framer cuts the frames. Each
// frame goes to `frame`; what the wire says, line by line, to `note`.
class CaptureRun final : private LevelSink {
public:
    enum class Note {
        Capture,      // what was read and how, and the capture's measures
        CaptureFault, // something wrong on the whole capture
        FrameMeasure, // the measures of the frame just given
        FrameFault,   // something wrong with it
    };
    struct Output {
        std::function<void(const WireFrame&)> frame;
        std::function<void(std::string_view line, Note kind)> note;
    };

    // Fills `buffer` with the first bytes of `fd`, for the content checks;
    // how many it read.
    static std::size_t Head(int fd, std::span<char> buffer);

    CaptureRun(const WireSettings& settings, const CaptureFormat& format, Output output);

    // Reads the file from `fd`, whose first bytes `head` were already read.
    // False, with Fault(), when the file cannot be read as a capture.
    bool Read(int fd, std::string_view head);

    const std::string& Fault() const { return fault_; }

private:
    void Channels(std::span<const std::string> names) override;
    void SamplePeriod(std::int64_t period) override;
    void Levels(std::int64_t time, std::uint64_t levels) override;

    void Frame(const WireFrame& frame);
    void Summary(const WireCapture& capture);

    const WireSettings& settings_;
    const CaptureFormat& format_;
    Output output_;
    std::unique_ptr<CaptureReader> reader_;
    WireFramer framer_;
    ChannelChoice channels_;
    bool channelsKnown_ = false;
    bool firstLevels_ = true;
    std::uint64_t lineMask_ = 0;
    std::uint64_t lastLines_ = 0;
    std::string fault_;
};

} // namespace twdecode
