#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace twdecode {

// Lines of a file descriptor, read in large blocks and handed out in place:
// memory stays the same whatever the input's size.
class LineReader {
public:
    // Longer lines are reported as TooLong and skipped whole.
    static constexpr std::size_t LongestLine = 4096;

    explicit LineReader(int fd);

    enum class Status { Line, TooLong, End, Failed };

    // The next line without its line feed; valid until the next call. After
    // Failed, Error() gives errno.
    Status Next(std::string_view& line);
    int Error() const { return error_; }

private:
    bool Fill();

    int fd_;
    int error_ = 0;
    bool atEnd_ = false;
    bool skipping_ = false;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::unique_ptr<char[]> block_;
};

} // namespace twdecode
