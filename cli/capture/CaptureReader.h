#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace twdecode {

// Where a capture reader puts what it reads: the channels' names once, then
// the level of every channel each time one changes.
class LevelSink {
public:
    virtual ~LevelSink() = default;

    // Before any level: the names of the channels, in the order of the bits
    // of Levels (at most 64; an empty name for a channel the file leaves
    // unnamed).
    virtual void Channels(std::span<const std::string> names) = 0;
    // A sampled capture: the time between samples, in nanoseconds.
    virtual void SamplePeriod(std::int64_t period) = 0;
    // From `time` (nanoseconds) on, channel i is high when bit i is set.
    // Times never go back.
    virtual void Levels(std::int64_t time, std::uint64_t levels) = 0;
};

// One capture format: fed the file's bytes as they come, in chunks of any
// size, it hands the levels to the sink. Memory stays flat in the file's
// size.
class CaptureReader {
public:
    virtual ~CaptureReader() = default;

    // False, with Fault(), when the bytes cannot be read as this format.
    virtual bool Feed(std::string_view bytes, LevelSink& sink) = 0;
    // The file's end, with the time the capture ends; false, with Fault(),
    // when the capture is cut short.
    virtual bool End(LevelSink& sink, std::int64_t& endTime) = 0;

    // What is wrong, in French, after a false.
    const std::string& Fault() const { return fault_; }

protected:
    bool Fail(std::string fault) {
        fault_ = std::move(fault);
        return false;
    }

private:
    std::string fault_;
};

// A format the readers know, recognised by content, never by file name.
struct CaptureFormat {
    std::string_view name; // as the output names it: "VCD"
    // How sure, from 0 (not at all) to 100, that a file whose first bytes
    // are `head` is of this format.
    int (*confidence)(std::string_view head);
    std::unique_ptr<CaptureReader> (*make)();
    // Times count from the first pulse (the Flipper's): nothing is known of
    // the wire before it.
    bool startsAtFirstPulse = false;
};

} // namespace twdecode
