#include "capture/SigrokMetadata.h"

#include <charconv>

namespace twdecode {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

std::uint64_t Number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && stop == text.data() + text.size() ? value : 0;
}

} // namespace

std::uint64_t SampleRateOf(std::string_view text) {
    text = Trimmed(text);
    std::uint64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{}) {
        return 0;
    }
    const std::string_view unit =
        Trimmed(text.substr(static_cast<std::size_t>(stop - text.data())));
    if (unit.empty() || unit == "Hz") {
        return value;
    }
    const std::uint64_t scale = unit == "kHz"   ? 1000
                                : unit == "MHz" ? 1'000'000
                                : unit == "GHz" ? 1'000'000'000
                                                : 0;
    return value > UINT64_MAX / 1'000'000'000 ? 0 : value * scale;
}

bool ReadSigrokMetadata(std::string_view text, SigrokMetadata& metadata) {
    std::string_view section;
    std::string_view device;
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, feed));
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
        if (line.starts_with('[')) {
            section = line;
            continue;
        }
        // The first device's keys only: a session of one analyzer.
        if (!section.starts_with("[device ") || (!device.empty() && section != device)) {
            continue;
        }
        device = section;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (key == "samplerate") {
            metadata.sampleRate = SampleRateOf(value);
        } else if (key == "unitsize") {
            metadata.unitSize = Number(value);
        } else if (key == "capturefile") {
            metadata.captureFile = value;
        } else if (key.starts_with("probe")) {
            const std::uint64_t number = Number(key.substr(5));
            if (number >= 1 && number <= 64) {
                if (metadata.probes.size() < number) {
                    metadata.probes.resize(number);
                }
                metadata.probes[number - 1] = value;
            }
        }
    }
    if (metadata.sampleRate == 0) {
        metadata.fault = "metadata sans samplerate";
        return false;
    }
    if (metadata.unitSize < 1 || metadata.unitSize > 8) {
        metadata.fault = "unitsize de 1 à 8 octets attendu";
        return false;
    }
    if (metadata.probes.empty()) {
        metadata.probes.resize(metadata.unitSize * 8);
    }
    metadata.read = true;
    return true;
}

} // namespace twdecode
