#include "capture/VcdReader.h"

#include "capture/SigrokMetadata.h"
#include "capture/TextLines.h"

#include <array>
#include <charconv>
#include <vector>

namespace twdecode {

namespace {

constexpr std::array<std::string_view, 7> HeaderWords{
    "$date", "$version", "$timescale", "$comment", "$scope", "$var", "$enddefinitions"};

int VcdConfidence(std::string_view head) {
    const std::size_t start = head.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        return 0;
    }
    head.remove_prefix(start);
    for (const std::string_view word : HeaderWords) {
        if (head.starts_with(word) && head.size() > word.size() &&
            std::string_view(" \t\r\n").find(head[word.size()]) != std::string_view::npos) {
            return 90;
        }
    }
    return 0;
}

// Femtoseconds in one unit of a $timescale.
std::int64_t UnitFemtoseconds(std::string_view unit) {
    constexpr std::array<std::pair<std::string_view, std::int64_t>, 6> units{{
        {"s", 1'000'000'000'000'000},
        {"ms", 1'000'000'000'000},
        {"us", 1'000'000'000},
        {"ns", 1'000'000},
        {"ps", 1'000},
        {"fs", 1},
    }};
    for (const auto& [name, femtoseconds] : units) {
        if (unit == name) {
            return femtoseconds;
        }
    }
    return 0;
}

class VcdReader final : public CaptureReader {
public:
    bool Feed(std::string_view bytes, LevelSink& sink) override {
        if (!lines_.Feed(bytes, [&](std::string_view line) { return Line(line, sink); })) {
            return lines_.TooLong() ? Fail("ligne de VCD trop longue") : false;
        }
        return true;
    }

    bool End(LevelSink& sink, std::int64_t& endTime) override {
        if (!lines_.End([&](std::string_view line) { return Line(line, sink); })) {
            return false;
        }
        if (!bodyStarted_) {
            return Fail("en-tête VCD incomplet : $enddefinitions manquant");
        }
        Flush(sink);
        endTime = time_;
        return true;
    }

private:
    struct Signal {
        std::string id;
        int channel;
    };

    bool Line(std::string_view line, LevelSink& sink) {
        std::size_t at = 0;
        while (true) {
            const std::size_t start = line.find_first_not_of(" \t", at);
            if (start == std::string_view::npos) {
                return true;
            }
            const std::size_t stop = std::min(line.find_first_of(" \t", start), line.size());
            if (!Token(line.substr(start, stop - start), sink)) {
                return false;
            }
            at = stop;
        }
    }

    bool Token(std::string_view token, LevelSink& sink) {
        if (!section_.empty()) {
            return SectionToken(token, sink);
        }
        if (token.starts_with('$')) {
            // The changes inside $dumpvars and the like are changes like any other.
            if (bodyStarted_ && (token == "$end" || token.starts_with("$dump"))) {
                return true;
            }
            if (bodyStarted_ && token != "$comment") {
                return Fail("VCD illisible : section " + std::string(token) +
                            " après les définitions");
            }
            section_ = token;
            words_.clear();
            return true;
        }
        if (!bodyStarted_) {
            return Fail("en-tête VCD illisible : « " + std::string(token.substr(0, 40)) +
                        " » hors d'une section $");
        }
        return Change(token, sink);
    }

    bool SectionToken(std::string_view token, LevelSink& sink) {
        if (token != "$end") {
            if (words_.size() < 12) {
                words_.emplace_back(token);
            }
            return true;
        }
        const std::string section = std::move(section_);
        section_.clear();
        if (section == "$timescale") {
            return Timescale();
        }
        if (section == "$var") {
            return Variable();
        }
        if (section == "$comment") {
            Comment(sink);
        }
        if (section == "$enddefinitions") {
            if (signals_.empty()) {
                return Fail("aucun signal d'un bit dans l'en-tête VCD");
            }
            bodyStarted_ = true;
            sink.Channels(names_);
        }
        return true;
    }

    bool Timescale() {
        std::string text;
        for (const std::string& word : words_) {
            text += word;
        }
        const std::size_t digits = text.find_first_not_of("0123456789");
        std::int64_t count = 0;
        std::from_chars(text.data(), text.data() + (digits == std::string::npos ? 0 : digits),
                        count);
        const std::int64_t unit = digits == std::string::npos
                                      ? 0
                                      : UnitFemtoseconds(std::string_view(text).substr(digits));
        if ((count != 1 && count != 10 && count != 100) || unit == 0) {
            return Fail("en-tête VCD illisible : $timescale « " + text.substr(0, 20) +
                        " » inconnu");
        }
        femtosecondsPerTick_ = count * unit;
        return true;
    }

    // sigrok writes its sample rate in a comment: "Acquisition with 2/8
    // channels at 1 MHz".
    void Comment(LevelSink& sink) const {
        for (std::size_t i = 0; i + 2 < words_.size(); ++i) {
            if (words_[i] == "at") {
                const std::uint64_t rate = SampleRateOf(words_[i + 1] + " " + words_[i + 2]);
                if (rate > 0 && rate <= 1'000'000'000) {
                    sink.SamplePeriod(static_cast<std::int64_t>(1'000'000'000 / rate));
                }
            }
        }
    }

    bool Variable() {
        if (words_.size() < 4) {
            return Fail("en-tête VCD illisible : $var incomplet");
        }
        if (words_[1] != "1" || signals_.size() >= 64) {
            return true;
        }
        signals_.push_back({words_[2], static_cast<int>(signals_.size())});
        names_.push_back(words_[3]);
        return true;
    }

    bool Change(std::string_view token, LevelSink& sink) {
        if (token.front() == '#') {
            return Time(token.substr(1), sink);
        }
        if (expectVectorId_) {
            expectVectorId_ = false;
            return Set(token, vectorBit_);
        }
        const char kind = token.front();
        if (kind == 'b' || kind == 'B') {
            expectVectorId_ = true;
            vectorBit_ = token.back();
            return true;
        }
        if (kind == 'r' || kind == 'R') {
            expectVectorId_ = true;
            vectorBit_ = 'x';
            return true;
        }
        return Set(token.substr(1), kind);
    }

    bool Set(std::string_view id, char value) {
        for (const Signal& signal : signals_) {
            if (signal.id == id) {
                const std::uint64_t bit = std::uint64_t{1} << signal.channel;
                if (value == '0') {
                    levels_ &= ~bit;
                } else if (value == '1') {
                    levels_ |= bit;
                }
                return true;
            }
        }
        return true;
    }

    bool Time(std::string_view digits, LevelSink& sink) {
        std::int64_t ticks = 0;
        const auto [stop, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), ticks);
        if (error != std::errc{} || stop != digits.data() + digits.size() || ticks < 0) {
            return Fail("VCD illisible : temps « #" + std::string(digits.substr(0, 20)) + " »");
        }
        const std::int64_t time = Nanoseconds(ticks);
        if (time < 0) {
            return Fail("VCD illisible : temps #" + std::string(digits) + " hors limites");
        }
        if (started_ && time < time_) {
            return Fail("temps qui recule : #" + std::string(digits) +
                        " après un temps plus grand");
        }
        if (started_) {
            Flush(sink);
        }
        started_ = true;
        time_ = time;
        return true;
    }

    std::int64_t Nanoseconds(std::int64_t ticks) const {
        const __int128 femtoseconds = static_cast<__int128>(ticks) * femtosecondsPerTick_;
        const __int128 nanoseconds = femtoseconds / 1'000'000;
        return nanoseconds > INT64_MAX ? -1 : static_cast<std::int64_t>(nanoseconds);
    }

    void Flush(LevelSink& sink) {
        if (!emitted_ || levels_ != emittedLevels_) {
            sink.Levels(time_, levels_);
            emitted_ = true;
            emittedLevels_ = levels_;
        }
    }

    TextLines lines_{1 << 20};
    std::string section_;
    std::vector<std::string> words_;
    std::vector<Signal> signals_;
    std::vector<std::string> names_;
    std::int64_t femtosecondsPerTick_ = 1'000'000; // 1 ns when no $timescale says
    bool bodyStarted_ = false;
    bool started_ = false;
    bool emitted_ = false;
    bool expectVectorId_ = false;
    char vectorBit_ = 'x';
    std::int64_t time_ = 0;
    std::uint64_t levels_ = ~std::uint64_t{0}; // idle lines are high
    std::uint64_t emittedLevels_ = 0;
};

} // namespace

const CaptureFormat& VcdFormat() {
    static const CaptureFormat format{"VCD", VcdConfidence,
                                      [] { return std::unique_ptr<CaptureReader>(new VcdReader); }};
    return format;
}

} // namespace twdecode
