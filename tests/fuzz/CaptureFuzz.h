#pragma once

// A capture reader on arbitrary bytes, cut into two chunks where the first
// byte says: no crash, no undefined behaviour, times that never go back,
// a fault named whenever the reader refuses, and the wire's words written
// for whatever frames the levels make.

#include "FuzzChecks.h"
#include "capture/CaptureReader.h"
#include "wire/WireWords.h"

#include <cstdint>

namespace fuzzing {

class CheckedLevels final : public twdecode::LevelSink {
public:
    CheckedLevels()
        : framer_(limits_, [this](const twdecode::WireFrame& frame) {
              Require(frame.bitCount > 0 && frame.end >= frame.start);
              for (const std::string& fault : twdecode::FrameFaults(frame, limits_)) {
                  Require(!fault.empty());
              }
          }) {}

    void Channels(std::span<const std::string> names) override {
        Require(!named_ && names.size() <= 64);
        named_ = true;
    }
    void SamplePeriod(std::int64_t period) override {
        Require(period >= 0);
        framer_.SamplePeriod(period);
    }
    void Levels(std::int64_t time, std::uint64_t levels) override {
        Require(named_ && time >= last_ && time >= 0);
        last_ = time;
        framer_.Lines(time, (levels & 1U) == 0, (levels & 2U) == 0);
    }
    void End(std::int64_t time) {
        Require(time >= 0);
        twdecode::CaptureFaults(framer_.End(std::max(time, last_)), limits_);
    }

private:
    twdecode::WireLimits limits_;
    twdecode::WireFramer framer_;
    bool named_ = false;
    std::int64_t last_ = 0;
};

inline void FuzzCapture(const twdecode::CaptureFormat& format, const std::uint8_t* data,
                        std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    format.confidence(bytes);
    const std::unique_ptr<twdecode::CaptureReader> reader = format.make();
    CheckedLevels levels;
    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    std::int64_t end = 0;
    const bool read = reader->Feed(bytes.substr(0, cut), levels) &&
                      reader->Feed(bytes.substr(cut), levels) && reader->End(levels, end);
    if (!read) {
        Require(!reader->Fault().empty());
        return;
    }
    levels.End(end);
}

} // namespace fuzzing
