#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace twdecode {

class OutputBuffer;

// Lines of a file descriptor, read in large blocks and handed out in place:
// memory stays the same whatever the input's size.
class LineReader {
public:
    // Longer lines are reported as TooLong and skipped whole; a longer
    // comment line (starting with '#') comes back as "#" and a longer blank
    // line as an empty one, so that both are skipped as shorter ones are and
    // every line still counts once.
    static constexpr std::size_t LongestLine = 4096;

    // `beforeWaiting`, when given, is flushed before every read from the
    // descriptor: a person typing reads, or a live log piped in, sees each
    // answer at once, while a file costs one flush per block.
    explicit LineReader(int fd, OutputBuffer* beforeWaiting = nullptr);

    enum class Status { Line, TooLong, End, Failed };

    // The next line without its line feed; valid until the next call. After
    // Failed, Error() gives errno.
    Status Next(std::string_view& line);
    int Error() const { return error_; }

private:
    // What a line too long to keep has shown so far.
    enum class LongLine { Blank, Comment, Other };

    bool Fill();
    LongLine KindSoFar(const char* start, std::size_t length) const;
    // The end of a line too long to keep: TooLong, or a short stand-in for a
    // comment or a blank line.
    Status EndLongLine(const char* start, std::size_t length, std::string_view& line);

    int fd_;
    OutputBuffer* beforeWaiting_;
    int error_ = 0;
    bool atEnd_ = false;
    bool skipping_ = false;
    LongLine skipped_ = LongLine::Blank;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::unique_ptr<char[]> block_;
};

} // namespace twdecode
