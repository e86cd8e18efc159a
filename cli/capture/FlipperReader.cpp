#include "capture/FlipperReader.h"

#include "capture/TextLines.h"

#include <array>
#include <charconv>

namespace twdecode {

namespace {

constexpr std::string_view FileType = "Filetype: Flipper Wiegand Key File";

int FlipperConfidence(std::string_view head) {
    return head.starts_with(FileType) ? 100 : 0;
}

// Ticks of the 64 MHz clock in nanoseconds: 15.625 each.
std::int64_t Nanoseconds(std::int64_t ticks) {
    return ticks * 125 / 8;
}

class FlipperReader final : public CaptureReader {
public:
    bool Feed(std::string_view bytes, LevelSink& sink) override {
        if (!lines_.Feed(bytes, [&](std::string_view line) { return Line(line, sink); })) {
            return lines_.TooLong() ? Fail("ligne RAW_Data trop longue") : false;
        }
        return true;
    }

    bool End(LevelSink& sink, std::int64_t& endTime) override {
        if (!lines_.End([&](std::string_view line) { return Line(line, sink); })) {
            return false;
        }
        if (!rawSeen_) {
            return Fail("fichier Flipper sans ligne RAW_Data");
        }
        if (bits_ >= 0 && bits_ != pulses_) {
            return Fail("Bits: " + std::to_string(bits_) + ", mais RAW_Data donne " +
                        std::to_string(pulses_) + " impulsions");
        }
        FlushRises(sink, INT64_MAX);
        endTime = lastTime_;
        return true;
    }

private:
    bool Line(std::string_view line, LevelSink& sink) {
        ++lineNumber_;
        if (lineNumber_ == 1) {
            return line == FileType ? true : Fail("première ligne Flipper inattendue");
        }
        if (line.starts_with("Bits:")) {
            return Bits(line.substr(5));
        }
        if (line.starts_with("RAW_Data:")) {
            if (rawSeen_) {
                return Fail("deux lignes RAW_Data");
            }
            rawSeen_ = true;
            const std::array<std::string, 2> names{"D0", "D1"};
            sink.Channels(names);
            sink.Levels(0, levels_);
            return Raw(line.substr(9), sink);
        }
        return true;
    }

    bool Bits(std::string_view text) {
        const std::size_t start = text.find_first_not_of(' ');
        text.remove_prefix(start == std::string_view::npos ? text.size() : start);
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), bits_);
        if (error != std::errc{} || bits_ < 0) {
            return Fail("ligne Bits: illisible");
        }
        return true;
    }

    // Tokens: D0|D1 <fall> <rise>, repeated.
    bool Raw(std::string_view text, LevelSink& sink) {
        std::array<std::int64_t, 2> times{};
        int line = -1;
        int field = 0;
        std::size_t at = 0;
        while (true) {
            const std::size_t start = text.find_first_not_of(' ', at);
            if (start == std::string_view::npos) {
                break;
            }
            const std::size_t stop = std::min(text.find(' ', start), text.size());
            const std::string_view token = text.substr(start, stop - start);
            at = stop;
            if (field == 0) {
                if (token != "D0" && token != "D1") {
                    return Fail("RAW_Data illisible : « " + std::string(token.substr(0, 20)) +
                                " » au lieu de D0 ou D1");
                }
                line = token[1] - '0';
            } else {
                const auto [end, error] =
                    std::from_chars(token.data(), token.data() + token.size(), times[field - 1]);
                if (error != std::errc{} || end != token.data() + token.size() ||
                    times[field - 1] < 0 || times[field - 1] > (INT64_MAX / 125)) {
                    return Fail("RAW_Data illisible : temps « " + std::string(token.substr(0, 20)) +
                                " »");
                }
            }
            if (++field == 3) {
                field = 0;
                if (!Pulse(line, Nanoseconds(times[0]), Nanoseconds(times[1]), sink)) {
                    return false;
                }
            }
        }
        return field == 0 ? true : Fail("RAW_Data illisible : impulsion incomplète à la fin");
    }

    bool Pulse(int line, std::int64_t fall, std::int64_t rise, LevelSink& sink) {
        ++pulses_;
        if (rise < fall || fall < lastFall_) {
            return Fail("temps qui reculent dans RAW_Data, à l'impulsion " +
                        std::to_string(pulses_));
        }
        lastFall_ = fall;
        FlushRises(sink, fall);
        levels_ &= ~(std::uint64_t{1} << line);
        Emit(sink, fall);
        rises_[line] = std::max(rises_[line], rise);
        return true;
    }

    // The rises due by `time`, earliest first.
    void FlushRises(LevelSink& sink, std::int64_t time) {
        while (true) {
            int next = -1;
            for (int line = 0; line < 2; ++line) {
                if (rises_[line] >= 0 && rises_[line] <= time &&
                    (next < 0 || rises_[line] < rises_[next])) {
                    next = line;
                }
            }
            if (next < 0) {
                return;
            }
            levels_ |= std::uint64_t{1} << next;
            Emit(sink, rises_[next]);
            rises_[next] = -1;
        }
    }

    void Emit(LevelSink& sink, std::int64_t time) {
        sink.Levels(time, levels_);
        lastTime_ = time;
    }

    TextLines lines_{1 << 20};
    std::uint64_t lineNumber_ = 0;
    std::int64_t bits_ = -1;
    std::int64_t pulses_ = 0;
    bool rawSeen_ = false;
    std::int64_t lastFall_ = 0;
    std::int64_t lastTime_ = 0;
    std::array<std::int64_t, 2> rises_{-1, -1};
    std::uint64_t levels_ = 3; // both lines idle high
};

} // namespace

const CaptureFormat& FlipperFormat() {
    static const CaptureFormat format{
        "Flipper Zero (.wgn)", FlipperConfidence,
        [] { return std::unique_ptr<CaptureReader>(new FlipperReader); }, true};
    return format;
}

} // namespace twdecode
