#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace twdecode {

// How a run of key presses ended.
enum class PinEnd {
    HashKey,        // the '#' key, which readers use as Enter
    CardRead,       // a card was read
    Pause,          // a line without a key, later than the pause after the last key
    LineWithoutKey, // a line without a key, and no time to measure a pause with
    EndOfInput,     // the file, standard input or the arguments ended
};

// A PIN gathered from consecutive key frames: where its keys were and
// how it ended. '?' stands for a key frame that is no key, after the PIN's
// first key.
struct GatheredPin {
    std::string_view source;
    std::uint64_t firstLine = 0;
    std::uint64_t lastLine = 0;
    std::string_view keys;
    PinEnd end = PinEnd::EndOfInput;
    std::int64_t pauseMilliseconds = 0; // the pause the run was given
};

// Gathers the key presses of a stream of reads into PINs, one line at a
// time, and hands each PIN to the sink when it ends. Times are the
// milliseconds of the day a line carries, when it carries one: without
// them a run of keys ends at the first line without a key.
class PinGathering {
public:
    using Sink = std::function<void(const GatheredPin&)>;

    PinGathering(std::int64_t pauseMilliseconds, Sink sink);

    void Key(std::string_view source, std::uint64_t line, char key,
             std::optional<std::int64_t> time);
    // A card read: it ends the PIN before it.
    void CardRead();
    // Any other line without a key: it ends the PIN when it has no time to
    // measure a pause with, or comes later than the pause after the last key.
    void LineWithoutKey(std::optional<std::int64_t> time);
    // The end of a file, of standard input or of the arguments.
    void End();
    bool Pending() const { return !keys_.empty(); }

private:
    bool PausedBefore(std::optional<std::int64_t> time) const;
    void Finish(PinEnd end);

    std::int64_t pause_;
    Sink sink_;
    std::string source_;
    std::uint64_t firstLine_ = 0;
    std::uint64_t lastLine_ = 0;
    std::optional<std::int64_t> lastTime_;
    std::string keys_;
};

} // namespace twdecode
