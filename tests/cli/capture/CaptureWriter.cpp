#include "CaptureWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <zlib.h>

namespace twdecode::testing {

WireScript& WireScript::Frame(std::string_view bits, std::int64_t start, std::int64_t width,
                              std::int64_t interval) {
    return GrowingFrame(bits, start, width, width, interval);
}

WireScript& WireScript::GrowingFrame(std::string_view bits, std::int64_t start, std::int64_t first,
                                     std::int64_t last, std::int64_t interval) {
    const auto count = static_cast<std::int64_t>(bits.size());
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t width = count == 1 ? first : first + (last - first) * i / (count - 1);
        Pulse(bits[static_cast<std::size_t>(i)] == '1' ? 1 : 0, start + i * interval, width);
    }
    end = std::max(end, start + count * interval + 50'000'000);
    return *this;
}

WireScript& WireScript::ClockAndData(const std::vector<std::uint8_t>& bits, std::int64_t start,
                                     int clockLine, std::int64_t width, std::int64_t period) {
    for (std::size_t i = 0; i < bits.size(); ++i) {
        const std::int64_t at = start + static_cast<std::int64_t>(i) * period;
        if (bits[i] != 0) {
            Pulse(1 - clockLine, at, period);
        }
        Pulse(clockLine, at + period / 2, width);
    }
    end = std::max(end, start + static_cast<std::int64_t>(bits.size()) * period + 50'000'000);
    return *this;
}

std::vector<std::uint8_t> AbaTrack2Bits(std::string_view text) {
    std::vector<std::uint8_t> bits(10, 0);
    unsigned lrc = 0;
    const auto put = [&bits](unsigned value) {
        unsigned ones = 0;
        for (int i = 0; i < 4; ++i) {
            bits.push_back(static_cast<std::uint8_t>((value >> i) & 1U));
            ones += (value >> i) & 1U;
        }
        bits.push_back(ones % 2 == 0 ? 1 : 0);
    };
    for (const char c : text) {
        const auto value = static_cast<unsigned>(c - '0');
        lrc ^= value;
        put(value);
    }
    put(lrc);
    bits.insert(bits.end(), 10, 0);
    return bits;
}

WireScript& WireScript::Pulse(int line, std::int64_t start, std::int64_t width) {
    pulses.push_back({line, start, width});
    end = std::max(end, start + width + 1'000'000);
    return *this;
}

std::vector<Change> ChangesOf(const WireScript& script) {
    struct Edge {
        std::int64_t time;
        int line;
        bool active;
    };
    std::vector<Edge> edges;
    for (const ScriptedPulse& pulse : script.pulses) {
        edges.push_back({pulse.start, pulse.line, true});
        edges.push_back({pulse.start + pulse.width, pulse.line, false});
    }
    std::stable_sort(edges.begin(), edges.end(),
                     [](const Edge& a, const Edge& b) { return a.time < b.time; });
    std::vector<Change> changes{{0, 3}};
    std::array<int, 2> activeCount{};
    for (const Edge& edge : edges) {
        activeCount[static_cast<std::size_t>(edge.line)] += edge.active ? 1 : -1;
        const unsigned levels = (activeCount[0] > 0 ? 0U : 1U) | (activeCount[1] > 0 ? 0U : 2U);
        if (changes.back().time == edge.time) {
            changes.back().levels = levels;
        } else if (changes.back().levels != levels) {
            changes.push_back({edge.time, levels});
        }
    }
    return changes;
}

namespace {

unsigned LevelsAt(const std::vector<Change>& changes, std::size_t& next, std::int64_t time) {
    while (next + 1 < changes.size() && changes[next + 1].time <= time) {
        ++next;
    }
    return changes[next].levels;
}

std::string Seconds(std::int64_t nanoseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%09lld",
                  static_cast<long long>(nanoseconds / 1'000'000'000),
                  static_cast<long long>(nanoseconds % 1'000'000'000));
    return text;
}

void Little(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

std::string Deflated(std::string_view data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A zip of the entries, stored or deflated, with its central directory;
// `described`: deflated entries whose CRC and sizes follow their data, as a
// zip written as a stream has them, every other descriptor without its
// signature.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries, bool deflated,
                bool described = false) {
    std::string out;
    std::string directory;
    bool signedDescriptor = true;
    for (const auto& [name, content] : entries) {
        const std::string data = deflated ? Deflated(content) : content;
        const auto crc = static_cast<std::uint32_t>(crc32(
            0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
        const auto offset = static_cast<std::uint32_t>(out.size());
        std::string common;
        Little(common, 20, 2);               // version needed
        Little(common, 0, 2);                // flags
        Little(common, deflated ? 8 : 0, 2); // method
        Little(common, 0, 4);                // time and date
        Little(common, crc, 4);
        Little(common, static_cast<std::uint32_t>(data.size()), 4);
        Little(common, static_cast<std::uint32_t>(content.size()), 4);
        Little(common, static_cast<std::uint32_t>(name.size()), 2);
        Little(common, 0, 2); // extra
        if (described) {
            std::string local = common;
            local[2] = 8; // flags: sizes after the data
            std::fill(local.begin() + 10, local.begin() + 22, '\0');
            out += std::string("PK\x03\x04", 4) + local + name + data;
            out += signedDescriptor ? std::string("PK\x07\x08", 4) : std::string();
            signedDescriptor = !signedDescriptor;
            out += common.substr(10, 12);
        } else {
            out += std::string("PK\x03\x04", 4) + common + name + data;
        }
        directory += std::string("PK\x01\x02", 4);
        Little(directory, 20, 2); // made by
        directory += common;
        Little(directory, 0, 2); // comment
        Little(directory, 0, 2); // disk
        Little(directory, 0, 2); // internal attributes
        Little(directory, 0, 4); // external attributes
        Little(directory, offset, 4);
        directory += name;
    }
    const auto directoryStart = static_cast<std::uint32_t>(out.size());
    out += directory;
    out += std::string("PK\x05\x06", 4);
    Little(out, 0, 4);
    Little(out, static_cast<std::uint32_t>(entries.size()), 2);
    Little(out, static_cast<std::uint32_t>(entries.size()), 2);
    Little(out, static_cast<std::uint32_t>(directory.size()), 4);
    Little(out, directoryStart, 4);
    Little(out, 0, 2);
    return out;
}

} // namespace

std::string VcdOf(const WireScript& script, const Probes& probes) {
    std::string out = "$date today $end\n$version TarvelWiegand tests $end\n$timescale 1 ns $end\n"
                      "$scope module wiegand $end\n";
    const std::string& first = probes.swapped ? probes.d1 : probes.d0;
    const std::string& second = probes.swapped ? probes.d0 : probes.d1;
    out += "$var wire 1 ! " + first + " $end\n$var wire 1 \" " + second + " $end\n";
    out += "$upscope $end\n$enddefinitions $end\n";
    const char ids[2] = {probes.swapped ? '"' : '!', probes.swapped ? '!' : '"'};
    unsigned previous = 0;
    bool first_ = true;
    for (const Change& change : ChangesOf(script)) {
        out += "#" + std::to_string(change.time) + "\n";
        if (first_) {
            out += "$dumpvars\n";
        }
        for (int line = 0; line < 2; ++line) {
            const unsigned bit = 1U << line;
            if (first_ || ((change.levels ^ previous) & bit) != 0) {
                out += std::string(1, (change.levels & bit) ? '1' : '0') + ids[line] + "\n";
            }
        }
        if (first_) {
            out += "$end\n";
        }
        first_ = false;
        previous = change.levels;
    }
    out += "#" + std::to_string(script.end) + "\n";
    return out;
}

std::string SaleaeCsvOf(const WireScript& script) {
    std::string out = "Time [s],Channel 0,Channel 1\n";
    for (const Change& change : ChangesOf(script)) {
        out += Seconds(change.time) + "," + std::to_string(change.levels & 1U) + "," +
               std::to_string((change.levels >> 1) & 1U) + "\n";
    }
    return out;
}

std::string SigrokCsvOf(const WireScript& script, std::int64_t samplePeriod) {
    std::string out = "; CSV, generated by the TarvelWiegand tests\n; Channels (2/2): D0, D1\n"
                      "; Samplerate: " +
                      std::to_string(1'000'000 / samplePeriod) + " kHz\nD0,D1\n";
    const std::vector<Change> changes = ChangesOf(script);
    std::size_t next = 0;
    for (std::int64_t time = 0; time <= script.end; time += samplePeriod) {
        const unsigned levels = LevelsAt(changes, next, time);
        out += std::to_string(levels & 1U) + "," + std::to_string((levels >> 1) & 1U) + "\n";
    }
    return out;
}

std::string FlipperOf(const WireScript& script) {
    std::string out = "Filetype: Flipper Wiegand Key File\nVersion: 1\nProtocol: RAW\nBits: " +
                      std::to_string(script.pulses.size()) + "\nRAW_Data: ";
    const std::int64_t origin = script.pulses.empty() ? 0 : script.pulses.front().start;
    for (const ScriptedPulse& pulse : script.pulses) {
        // 64 ticks per microsecond.
        const std::int64_t fall = (pulse.start - origin) * 64 / 1000;
        const std::int64_t rise = (pulse.start + pulse.width - origin) * 64 / 1000;
        out += "D" + std::to_string(pulse.line) + " " + std::to_string(fall) + " " +
               std::to_string(rise) + " ";
    }
    return out + "\n";
}

std::string SigrokSessionOf(const WireScript& script, std::int64_t samplePeriod, bool deflated,
                            const Probes& probes) {
    return SigrokSessionOf(script, samplePeriod, deflated, probes, false);
}

std::string StreamedSigrokSessionOf(const WireScript& script, std::int64_t samplePeriod) {
    return SigrokSessionOf(script, samplePeriod, true, {}, true);
}

std::string SigrokSessionOf(const WireScript& script, std::int64_t samplePeriod, bool deflated,
                            const Probes& probes, bool described) {
    const std::string metadata =
        "[global]\nsigrok version=0.5.2\n\n[device 1]\ncapturefile=logic-1\n"
        "total probes=2\nsamplerate=" +
        std::to_string(1'000'000'000 / samplePeriod) + " Hz\ntotal analog=0\nprobe1=" + probes.d0 +
        "\nprobe2=" + probes.d1 + "\nunitsize=1\n";
    std::vector<std::pair<std::string, std::string>> entries{{"version", "2"},
                                                             {"metadata", metadata}};
    const std::vector<Change> changes = ChangesOf(script);
    std::size_t next = 0;
    std::string chunk;
    int chunkNumber = 0;
    for (std::int64_t time = 0; time <= script.end; time += samplePeriod) {
        chunk.push_back(static_cast<char>(LevelsAt(changes, next, time)));
        // Small chunks, so that a frame spans several.
        if (chunk.size() == 40'000) {
            entries.emplace_back("logic-1-" + std::to_string(++chunkNumber), std::move(chunk));
            chunk.clear();
        }
    }
    if (!chunk.empty()) {
        entries.emplace_back("logic-1-" + std::to_string(++chunkNumber), std::move(chunk));
    }
    return Zip(entries, deflated, described);
}

} // namespace twdecode::testing
