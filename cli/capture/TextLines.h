#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace twdecode {

// Cuts text arriving in chunks into lines, keeping only the unfinished
// line between chunks; a line longer than `longest` is a fault.
class TextLines {
public:
    explicit TextLines(std::size_t longest) : longest_(longest) {}

    // Calls `line(text)` for each whole line in `bytes` (without its CR LF or
    // LF); stops at the first false it returns. False when a line is too
    // long or `line` said so.
    template <typename LineFunction> bool Feed(std::string_view bytes, LineFunction&& line) {
        while (!bytes.empty()) {
            const std::size_t feed = bytes.find('\n');
            if (feed == std::string_view::npos) {
                if (pending_.size() + bytes.size() > longest_) {
                    tooLong_ = true;
                    return false;
                }
                pending_.append(bytes);
                return true;
            }
            std::string_view whole = bytes.substr(0, feed);
            bytes.remove_prefix(feed + 1);
            if (!pending_.empty()) {
                if (pending_.size() + whole.size() > longest_) {
                    tooLong_ = true;
                    return false;
                }
                pending_.append(whole);
                whole = pending_;
            }
            if (whole.ends_with('\r')) {
                whole.remove_suffix(1);
            }
            const bool going = line(whole);
            pending_.clear();
            if (!going) {
                return false;
            }
        }
        return true;
    }

    // The last line, when the text does not end with a line feed.
    template <typename LineFunction> bool End(LineFunction&& line) {
        if (pending_.empty()) {
            return true;
        }
        std::string last;
        last.swap(pending_);
        return line(std::string_view(last));
    }

    bool TooLong() const { return tooLong_; }

private:
    std::size_t longest_;
    std::string pending_;
    bool tooLong_ = false;
};

} // namespace twdecode
