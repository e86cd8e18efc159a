#include "jobs/CaptureRun.h"

#include "wire/WireWords.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace twdecode {

CaptureRun::CaptureRun(const WireSettings& settings, const CaptureFormat& format, Output output)
    : settings_(settings), format_(format), output_(std::move(output)), reader_(format.make()),
      framer_(
          settings.limits, [this](const WireFrame& frame) { Frame(frame); },
          settings.clockAndData) {
}

std::size_t CaptureRun::Head(int fd, std::span<char> buffer) {
    std::size_t got = 0;
    while (got < buffer.size()) {
        const ssize_t part = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part <= 0) {
            break;
        }
        got += static_cast<std::size_t>(part);
    }
    return got;
}

bool CaptureRun::Read(int fd, std::string_view head) {
    if (!reader_->Feed(head, *this)) {
        fault_ = reader_->Fault();
        return false;
    }
    std::vector<char> chunk(1 << 16);
    while (fault_.empty()) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fault_ = std::string("lecture impossible : ") + std::strerror(errno);
            return false;
        }
        if (got == 0) {
            break;
        }
        if (!reader_->Feed(std::string_view(chunk.data(), static_cast<std::size_t>(got)), *this)) {
            fault_ = fault_.empty() ? reader_->Fault() : fault_;
            return false;
        }
    }
    std::int64_t endTime = 0;
    if (!fault_.empty()) {
        return false;
    }
    if (!reader_->End(*this, endTime)) {
        fault_ = reader_->Fault();
        return false;
    }
    if (!channelsKnown_) {
        fault_ = "capture sans canaux";
        return false;
    }
    Summary(framer_.End(endTime));
    return true;
}

void CaptureRun::Channels(std::span<const std::string> names) {
    channels_ = ChooseChannels(names, settings_);
    if (!channels_.fault.empty()) {
        fault_ = channels_.fault;
        return;
    }
    channelsKnown_ = true;
    lineMask_ = (std::uint64_t{1} << channels_.d0) | (std::uint64_t{1} << channels_.d1);
    output_.note("capture " + std::string(format_.name) + ", " + channels_.said +
                     (settings_.activeHigh ? ", impulsions à l'état haut (--inverser)"
                                           : ", impulsions à l'état bas"),
                 Note::Capture);
}

void CaptureRun::SamplePeriod(std::int64_t period) {
    framer_.SamplePeriod(period);
}

void CaptureRun::Levels(std::int64_t time, std::uint64_t levels) {
    if (!channelsKnown_) {
        return;
    }
    if (firstLevels_) {
        firstLevels_ = false;
        if (!format_.startsAtFirstPulse) {
            framer_.Start(time);
        }
    } else if ((levels & lineMask_) == lastLines_) {
        return;
    }
    lastLines_ = levels & lineMask_;
    const bool d0High = ((levels >> channels_.d0) & 1U) != 0;
    const bool d1High = ((levels >> channels_.d1) & 1U) != 0;
    framer_.Lines(time, d0High == settings_.activeHigh, d1High == settings_.activeHigh);
}

void CaptureRun::Frame(const WireFrame& frame) {
    output_.frame(frame);
    if (frame.clockAndData) {
        const std::string clock = frame.clockLine == 0 ? "D0" : "D1";
        output_.note("horloge et données : horloge sur " + clock + ", données sur " +
                         (frame.clockLine == 0 ? "D1" : "D0") + ", " +
                         std::to_string(frame.bitCount) + " bits en " +
                         DurationText(frame.end - frame.start) + " ; impulsions d'horloge " +
                         SpreadText(frame.widths) + " ; intervalles " + SpreadText(frame.intervals),
                     Note::FrameMeasure);
        return;
    }
    output_.note("trame de " + std::to_string(frame.bitCount) + " bits en " +
                     DurationText(frame.end - frame.start) + " ; impulsions " +
                     SpreadText(frame.widths) + " ; intervalles " + SpreadText(frame.intervals),
                 Note::FrameMeasure);
    for (const std::string& fault : FrameFaults(frame, settings_.limits)) {
        output_.note(fault, Note::FrameFault);
    }
}

void CaptureRun::Summary(const WireCapture& capture) {
    const std::string frames =
        capture.frames == 1 ? "1 trame" : std::to_string(capture.frames) + " trames";
    output_.note("capture de " + DurationText(capture.duration) + " : " + frames +
                     " ; impulsions " + SpreadText(capture.widths) + " ; intervalles " +
                     SpreadText(capture.intervals),
                 Note::Capture);
    for (const std::string& fault : CaptureFaults(capture, settings_.limits)) {
        output_.note(fault, Note::CaptureFault);
    }
}

} // namespace twdecode
