#include "wire/TimingDiagram.h"

#include "wire/WireWords.h"

#include <algorithm>

namespace twdecode {

namespace {

constexpr int Width = 1200;
constexpr int Margin = 60;
constexpr int High[2] = {70, 150}; // the idle level of D0 and D1
constexpr int Drop = 36;           // how far a pulse goes down
constexpr int FieldsTop = 215;

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

class Scale {
public:
    explicit Scale(const WireFrame& frame) {
        const std::int64_t span = std::max<std::int64_t>(frame.end - frame.start, 1);
        // A little idle line on both sides.
        start_ = frame.start - span / 20;
        span_ = span + span / 10;
    }
    double X(std::int64_t time) const {
        return Margin + static_cast<double>(time - start_) * (Width - 2 * Margin) /
                            static_cast<double>(span_);
    }
    double Right() const { return Width - Margin; }

private:
    std::int64_t start_ = 0;
    std::int64_t span_ = 1;
};

std::string Number(double value) {
    return std::to_string(static_cast<long long>(value * 10 + 0.5) / 10) + "." +
           std::to_string(static_cast<long long>(value * 10 + 0.5) % 10);
}

// One line's level: high, down for each of its pulses (at least two pixels
// wide, so that a short pulse still shows).
std::string LinePath(const WireFrame& frame, const Scale& scale, int line) {
    const int high = High[line];
    const int low = high + Drop;
    std::string path = "M " + Number(Margin) + " " + std::to_string(high);
    for (const WirePulse& pulse : frame.pulses) {
        if (pulse.one != (line == 1)) {
            continue;
        }
        const double from = scale.X(pulse.start);
        const double to = std::max(scale.X(pulse.start + pulse.width), from + 2);
        path += " H " + Number(from) + " V " + std::to_string(low) + " H " + Number(to) + " V " +
                std::to_string(high);
    }
    return path + " H " + Number(scale.Right());
}

// A clock-and-data reader's data line, as it stood at each strobe: active
// from halfway after the strobe before to halfway before the next.
std::string DataPath(const WireFrame& frame, const Scale& scale, int line) {
    const int high = High[line];
    const int low = high + Drop;
    std::string path = "M " + Number(Margin) + " " + std::to_string(high);
    const std::size_t count = std::min(frame.pulses.size(), frame.trackBits.size());
    bool active = false;
    for (std::size_t i = 0; i < count; ++i) {
        const bool now = frame.trackBits[i] != 0;
        if (now == active) {
            continue;
        }
        const std::int64_t start = frame.pulses[i].start;
        const std::int64_t edge =
            i == 0 ? start - frame.intervals.median / 2
                   : frame.pulses[i - 1].start + (start - frame.pulses[i - 1].start) / 2;
        path += " H " + Number(scale.X(edge)) + " V " + std::to_string(now ? low : high);
        active = now;
    }
    if (active && count > 0) {
        path += " H " +
                Number(scale.X(frame.pulses[count - 1].start + frame.intervals.median / 2)) +
                " V " + std::to_string(high);
    }
    return path + " H " + Number(scale.Right());
}

bool BitOf(const WireFrame& frame, std::size_t i) {
    if (frame.clockAndData) {
        return i < frame.trackBits.size() && frame.trackBits[i] != 0;
    }
    return frame.pulses[i].one;
}

} // namespace

std::string TimingDiagramSvg(const WireFrame& frame, std::span<const DiagramField> fields,
                             std::string_view title) {
    const Scale scale(frame);
    const int height = FieldsTop + 30 + 22 * static_cast<int>(fields.size() > 0 ? 2 : 0);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(Width) + "\" height=\"" + std::to_string(height) +
                      "\" font-family=\"sans-serif\" font-size=\"12\">\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + std::to_string(Margin) + "\" y=\"22\" font-size=\"14\">" +
           Escaped(title) + " — " + std::to_string(frame.bitCount) + " bits en " +
           Escaped(DurationText(frame.end - frame.start)) + "</text>\n";
    for (int line = 0; line < 2; ++line) {
        svg += "<text x=\"10\" y=\"" + std::to_string(High[line] + Drop / 2 + 4) + "\">" +
               (line == 0 ? "D0" : "D1") + "</text>\n";
        const bool data = frame.clockAndData && line != frame.clockLine;
        if (frame.clockAndData) {
            svg += "<text x=\"10\" y=\"" + std::to_string(High[line] + Drop / 2 + 16) +
                   "\" font-size=\"9\" fill=\"#777777\">" + (data ? "données" : "horloge") +
                   "</text>\n";
        }
        svg += "<path d=\"" + (data ? DataPath(frame, scale, line) : LinePath(frame, scale, line)) +
               "\" fill=\"none\" stroke=\"" + (line == 0 ? "#2a7a2a" : "#555555") +
               "\" stroke-width=\"1.5\"/>\n";
    }
    // Each bit's value above its pulse, its position below the lines.
    for (std::size_t i = 0; i < frame.pulses.size(); ++i) {
        const WirePulse& pulse = frame.pulses[i];
        const std::string x = Number(scale.X(pulse.start));
        svg += "<text x=\"" + x + "\" y=\"" + std::to_string(High[0] - 8) +
               "\" text-anchor=\"middle\" font-weight=\"bold\">" + (BitOf(frame, i) ? "1" : "0") +
               "</text>\n";
        svg += "<text x=\"" + x + "\" y=\"" + std::to_string(High[1] + Drop + 16) +
               "\" text-anchor=\"middle\" font-size=\"9\" fill=\"#777777\">" +
               std::to_string(i + 1) + "</text>\n";
    }
    // The fields, each a bracket under the bits it holds, alternating rows.
    const auto count = static_cast<std::int32_t>(frame.pulses.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DiagramField& field = fields[i];
        if (field.first < 1 || field.last > count || field.first > field.last) {
            continue;
        }
        const double from =
            scale.X(frame.pulses[static_cast<std::size_t>(field.first - 1)].start) - 6;
        const double to = scale.X(frame.pulses[static_cast<std::size_t>(field.last - 1)].start) + 6;
        const int top = FieldsTop + 22 * static_cast<int>(i % 2);
        svg += "<rect x=\"" + Number(from) + "\" y=\"" + std::to_string(top - 12) + "\" width=\"" +
               Number(to - from) + "\" height=\"18\" fill=\"#e8f0fe\" stroke=\"#3366cc\"/>\n";
        svg += "<text x=\"" + Number((from + to) / 2) + "\" y=\"" + std::to_string(top + 2) +
               "\" text-anchor=\"middle\">" + Escaped(field.label) + "</text>\n";
    }
    return svg + "</svg>\n";
}

} // namespace twdecode
