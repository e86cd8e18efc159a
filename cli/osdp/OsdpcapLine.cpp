#include "osdp/OsdpcapLine.h"

#include "osdp/HexBytes.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace twdecode {

namespace {

// A time field as a number, whether the trace wrote a number or a string.
std::optional<std::int64_t> TimeField(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) {
        return std::nullopt;
    }
    if (found->is_number_integer()) {
        return found->get<std::int64_t>();
    }
    if (!found->is_string()) {
        return std::nullopt;
    }
    const std::string& text = found->get_ref<const std::string&>();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

void SetTime(TraceEntry& entry, std::int64_t seconds, std::int64_t nanoseconds) {
    const std::int64_t milliseconds = (seconds % 86400) * 1000 + (nanoseconds / 1000000) % 1000;
    entry.dayMilliseconds = milliseconds;
    char text[32];
    std::snprintf(
        text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(milliseconds / 3600000),
        static_cast<int>(milliseconds / 60000 % 60), static_cast<int>(milliseconds / 1000 % 60),
        static_cast<int>(milliseconds % 1000));
    entry.time = text;
}

} // namespace

bool LooksLikeTraceEntry(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '{';
}

bool ReadTraceEntry(std::string_view line, TraceEntry& entry, std::string& fault) {
    const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        fault = "ligne de trace osdpcap illisible : JSON invalide";
        return false;
    }
    const auto data = object.find("data");
    if (data == object.end() || !data->is_string()) {
        fault = "ligne de trace osdpcap sans « data »";
        return false;
    }
    if (!ReadHexBytes(data->get_ref<const std::string&>(), entry.bytes, fault)) {
        return false;
    }
    const auto io = object.find("io");
    entry.io = io != object.end() && io->is_string() ? io->get<std::string>() : std::string();
    entry.dayMilliseconds.reset();
    entry.time.clear();
    const auto seconds = TimeField(object, "timeSec");
    if (seconds) {
        SetTime(entry, *seconds, TimeField(object, "timeNano").value_or(0));
    }
    return true;
}

} // namespace twdecode
