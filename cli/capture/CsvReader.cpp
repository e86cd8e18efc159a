#include "capture/CsvReader.h"

#include "capture/TextLines.h"
#include "text/DecimalNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace twdecode {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\"");
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t stop = text.find_last_not_of(" \t\"");
    return text.substr(start, stop - start + 1);
}

std::string_view FirstLine(std::string_view head) {
    while (head.starts_with(';')) {
        const std::size_t feed = head.find('\n');
        if (feed == std::string_view::npos) {
            return {};
        }
        head.remove_prefix(feed + 1);
    }
    return head.substr(0, head.find('\n'));
}

int CsvConfidence(std::string_view head) {
    if (head.starts_with("; CSV")) {
        return 90;
    }
    const std::string_view first = FirstLine(head);
    return first.starts_with("Time [") && first.find(',') != std::string_view::npos ? 90 : 0;
}

// Nanoseconds in one unit named between the brackets of "Time [s]".
double UnitNanoseconds(std::string_view unit) {
    constexpr std::array<std::pair<std::string_view, double>, 6> units{{
        {"s", 1e9},
        {"ms", 1e6},
        {"us", 1e3},
        {"µs", 1e3},
        {"ns", 1},
        {"ps", 1e-3},
    }};
    for (const auto& [name, nanoseconds] : units) {
        if (unit == name) {
            return nanoseconds;
        }
    }
    return 0;
}

// "1 MHz", "500 kHz", "24000000": hertz, or 0.
double ParsedRate(std::string_view text) {
    text = Trimmed(text);
    double value = 0;
    const std::size_t taken = ReadDecimal(text, value);
    if (taken == 0 || value <= 0) {
        return 0;
    }
    const std::string_view unit = Trimmed(text.substr(taken));
    if (unit.empty() || unit == "Hz") {
        return value;
    }
    if (unit == "kHz") {
        return value * 1e3;
    }
    if (unit == "MHz") {
        return value * 1e6;
    }
    return unit == "GHz" ? value * 1e9 : 0;
}

class CsvReader final : public CaptureReader {
public:
    bool Feed(std::string_view bytes, LevelSink& sink) override {
        if (!lines_.Feed(bytes, [&](std::string_view line) { return Line(line, sink); })) {
            return lines_.TooLong() ? Fail("ligne de CSV trop longue") : false;
        }
        return true;
    }

    bool End(LevelSink& sink, std::int64_t& endTime) override {
        if (!lines_.End([&](std::string_view line) { return Line(line, sink); })) {
            return false;
        }
        if (!headerRead_) {
            return Fail("CSV sans ligne d'en-tête");
        }
        endTime = lastTime_ + (timeColumn_ ? 0 : static_cast<std::int64_t>(period_));
        return true;
    }

private:
    bool Line(std::string_view line, LevelSink& sink) {
        ++lineNumber_;
        if (line.starts_with(';')) {
            return Comment(line);
        }
        if (Trimmed(line).empty()) {
            return true;
        }
        return headerRead_ ? Row(line, sink) : Header(line, sink);
    }

    bool Comment(std::string_view line) {
        const std::size_t at = line.find("amplerate:");
        if (at != std::string_view::npos) {
            const double rate = ParsedRate(line.substr(at + 10));
            if (rate > 0) {
                period_ = 1e9 / rate;
            }
        }
        return true;
    }

    bool Header(std::string_view line, LevelSink& sink) {
        headerRead_ = true;
        std::vector<std::string> names;
        bool first = true;
        for (std::string_view cell : Cells(line)) {
            cell = Trimmed(cell);
            if (first && cell.starts_with("Time")) {
                const std::size_t open = cell.find('[');
                const std::size_t close = cell.find(']');
                nanosecondsPerUnit_ = open < close && close != std::string_view::npos
                                          ? UnitNanoseconds(cell.substr(open + 1, close - open - 1))
                                          : 1e9;
                if (nanosecondsPerUnit_ == 0) {
                    return Fail("CSV illisible : unité de temps inconnue dans « " +
                                std::string(cell.substr(0, 30)) + " »");
                }
                timeColumn_ = true;
            } else if (names.size() < 64) {
                names.emplace_back(cell);
            }
            first = false;
        }
        if (names.empty()) {
            return Fail("CSV sans colonne de canal");
        }
        if (!timeColumn_ && period_ <= 0) {
            return Fail("CSV sans colonne de temps ni fréquence d'échantillonnage");
        }
        channels_ = names.size();
        sink.Channels(names);
        if (period_ > 0) {
            sink.SamplePeriod(static_cast<std::int64_t>(std::llround(period_)));
        }
        return true;
    }

    std::vector<std::string_view>& Cells(std::string_view line) {
        cells_.clear();
        while (true) {
            const std::size_t comma = line.find(',');
            cells_.push_back(line.substr(0, comma));
            if (comma == std::string_view::npos) {
                return cells_;
            }
            line.remove_prefix(comma + 1);
        }
    }

    bool Row(std::string_view line, LevelSink& sink) {
        const std::vector<std::string_view>& cells = Cells(line);
        std::size_t column = 0;
        std::int64_t time = 0;
        if (timeColumn_) {
            const std::string_view text = Trimmed(cells[0]);
            double value = 0;
            const std::size_t taken = ReadDecimal(text, value);
            if (taken == 0 || taken != text.size() || !(value >= 0) ||
                value * nanosecondsPerUnit_ > 9e18) {
                return Fail("ligne " + std::to_string(lineNumber_) + " : temps « " +
                            std::string(text.substr(0, 30)) + " » illisible");
            }
            time = std::llround(value * nanosecondsPerUnit_);
            column = 1;
        } else {
            time = std::llround(static_cast<double>(samples_) * period_);
        }
        ++samples_;
        if (rows_ > 0 && time < lastTime_) {
            return Fail("ligne " + std::to_string(lineNumber_) + " : temps qui recule");
        }
        std::uint64_t levels = 0;
        for (std::size_t channel = 0; channel < channels_; ++channel) {
            const std::string_view value =
                column + channel < cells.size() ? Trimmed(cells[column + channel]) : "";
            if (value == "1") {
                levels |= std::uint64_t{1} << channel;
            } else if (value != "0") {
                return Fail("ligne " + std::to_string(lineNumber_) + " : « " +
                            std::string(value.substr(0, 20)) + " » au lieu de 0 ou 1");
            }
        }
        if (rows_ == 0 || levels != lastLevels_) {
            sink.Levels(time, levels);
            lastLevels_ = levels;
        }
        ++rows_;
        lastTime_ = time;
        return true;
    }

    TextLines lines_{1 << 16};
    std::vector<std::string_view> cells_;
    std::uint64_t lineNumber_ = 0;
    bool headerRead_ = false;
    bool timeColumn_ = false;
    double nanosecondsPerUnit_ = 1e9;
    double period_ = 0; // nanoseconds per sample, from the sample rate
    std::size_t channels_ = 0;
    std::uint64_t samples_ = 0;
    std::uint64_t rows_ = 0;
    std::int64_t lastTime_ = 0;
    std::uint64_t lastLevels_ = 0;
};

} // namespace

const CaptureFormat& CsvFormat() {
    static const CaptureFormat format{"CSV", CsvConfidence,
                                      [] { return std::unique_ptr<CaptureReader>(new CsvReader); }};
    return format;
}

} // namespace twdecode
