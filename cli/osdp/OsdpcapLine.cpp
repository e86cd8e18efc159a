#include "osdp/OsdpcapLine.h"

#include "osdp/HexBytes.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace twdecode {

namespace {

// A trace line read as events rather than built as a document: a trace
// holds millions of lines, and only four fields of each matter. Nested
// values are skipped; a field of the wrong kind counts as absent.
class TraceFields final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::optional<std::int64_t> seconds;
    std::optional<std::int64_t> nanoseconds;
    bool hasData = false;
    std::string data; // kept from line to line, with its storage
    std::string io;
    bool sawObject = false;

    void Reset() {
        seconds.reset();
        nanoseconds.reset();
        hasData = false;
        data.clear();
        io.clear();
        sawObject = false;
        depth_ = 0;
        key_ = Key::Other;
    }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t value) override { return Number(value); }
    bool number_unsigned(number_unsigned_t value) override {
        return Number(value > static_cast<number_unsigned_t>(INT64_MAX)
                          ? -1
                          : static_cast<std::int64_t>(value));
    }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t& value) override {
        if (depth_ == 1) {
            switch (key_) {
            case Key::Seconds:
                seconds = NumberOf(value);
                break;
            case Key::Nanoseconds:
                nanoseconds = NumberOf(value);
                break;
            case Key::Data:
                hasData = true;
                data.assign(value);
                break;
            case Key::Io:
                io.assign(value);
                break;
            case Key::Other:
                break;
            }
        }
        return Value();
    }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        sawObject = sawObject || depth_ == 0;
        ++depth_;
        return true;
    }
    bool key(string_t& name) override {
        key_ = name == "timeSec"    ? Key::Seconds
               : name == "timeNano" ? Key::Nanoseconds
               : name == "data"     ? Key::Data
               : name == "io"       ? Key::Io
                                    : Key::Other;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    enum class Key { Other, Seconds, Nanoseconds, Data, Io };

    bool Value() {
        key_ = Key::Other;
        return true;
    }
    bool Number(std::int64_t value) {
        if (depth_ == 1 && value >= 0) {
            if (key_ == Key::Seconds) {
                seconds = value;
            } else if (key_ == Key::Nanoseconds) {
                nanoseconds = value;
            }
        }
        return Value();
    }
    static std::optional<std::int64_t> NumberOf(const std::string& text) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
            return std::nullopt;
        }
        return value;
    }

    int depth_ = 0;
    Key key_ = Key::Other;
};

void PutTwoDigits(std::string& text, std::int64_t value) {
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
}

} // namespace

// "HH:MM:SS.mmm", written by hand: it is written for every line.
void SetTraceTime(TraceEntry& entry, std::int64_t seconds, std::int64_t nanoseconds) {
    const std::int64_t milliseconds = (seconds % 86400) * 1000 + (nanoseconds / 1000000) % 1000;
    entry.dayMilliseconds = milliseconds;
    entry.time.clear();
    PutTwoDigits(entry.time, milliseconds / 3600000);
    entry.time += ':';
    PutTwoDigits(entry.time, milliseconds / 60000 % 60);
    entry.time += ':';
    PutTwoDigits(entry.time, milliseconds / 1000 % 60);
    entry.time += '.';
    entry.time += static_cast<char>('0' + milliseconds % 1000 / 100);
    PutTwoDigits(entry.time, milliseconds % 100);
}

bool LooksLikeTraceEntry(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '{';
}

bool ReadTraceEntry(std::string_view line, TraceEntry& entry, std::string& fault) {
    // One reader per thread, reused: its strings keep their storage.
    thread_local TraceFields fields;
    fields.Reset();
    const bool parsed =
        nlohmann::json::sax_parse(line, &fields, nlohmann::json::input_format_t::json, true, true);
    if (!parsed || !fields.sawObject) {
        fault = "ligne de trace osdpcap illisible : JSON invalide";
        return false;
    }
    if (!fields.hasData) {
        fault = "ligne de trace osdpcap sans « data »";
        return false;
    }
    if (!ReadHexBytes(fields.data, entry.bytes, fault)) {
        return false;
    }
    entry.io.assign(fields.io);
    entry.dayMilliseconds.reset();
    entry.time.clear();
    if (fields.seconds) {
        SetTraceTime(entry, *fields.seconds, fields.nanoseconds.value_or(0));
    }
    return true;
}

} // namespace twdecode
