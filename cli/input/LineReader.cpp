#include "input/LineReader.h"

#include "io/OutputBuffer.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace twdecode {

namespace {

constexpr std::size_t BlockSize = std::size_t{1} << 20;

} // namespace

LineReader::LineReader(int fd, OutputBuffer* beforeWaiting)
    : fd_(fd), beforeWaiting_(beforeWaiting), block_(new char[BlockSize]) {
}

bool LineReader::Fill() {
    // Keep the unfinished line, move it to the front, read behind it.
    std::memmove(block_.get(), block_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    if (beforeWaiting_ != nullptr) {
        beforeWaiting_->Flush();
    }
    for (;;) {
        const ssize_t got = ::read(fd_, block_.get() + end_, BlockSize - end_);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error_ = errno;
            return false;
        }
        atEnd_ = got == 0;
        end_ += static_cast<std::size_t>(got);
        return true;
    }
}

LineReader::LongLine LineReader::KindSoFar(const char* start, std::size_t length) const {
    const LongLine before = skipping_ ? skipped_ : LongLine::Blank;
    if (before != LongLine::Blank) {
        return before;
    }
    for (std::size_t i = 0; i < length; ++i) {
        const char c = start[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f') {
            return c == '#' ? LongLine::Comment : LongLine::Other;
        }
    }
    return LongLine::Blank;
}

LineReader::Status LineReader::EndLongLine(const char* start, std::size_t length,
                                           std::string_view& line) {
    const LongLine kind = KindSoFar(start, length);
    skipping_ = false;
    skipped_ = LongLine::Blank;
    switch (kind) {
    case LongLine::Comment:
        line = "#";
        return Status::Line;
    case LongLine::Blank:
        line = {};
        return Status::Line;
    case LongLine::Other:
        break;
    }
    return Status::TooLong;
}

LineReader::Status LineReader::Next(std::string_view& line) {
    for (;;) {
        char* const start = block_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const auto* feed = static_cast<char*>(std::memchr(start, '\n', available));
        if (feed != nullptr) {
            const auto length = static_cast<std::size_t>(feed - start);
            begin_ += length + 1;
            if (skipping_ || length > LongestLine) {
                return EndLongLine(start, length, line);
            }
            line = {start, length};
            return Status::Line;
        }
        if (atEnd_) {
            begin_ = end_;
            if (skipping_ || available > LongestLine) {
                const Status status = EndLongLine(start, available, line);
                // A comment or blank without a line feed ends the input.
                return status == Status::Line ? Status::End : status;
            }
            if (available > 0) {
                line = {start, available};
                return Status::Line;
            }
            return Status::End;
        }
        if (available > LongestLine) {
            // Drop what is there and look for the end of this line.
            skipped_ = KindSoFar(start, available);
            skipping_ = true;
            begin_ = end_;
        }
        if (!Fill()) {
            return Status::Failed;
        }
    }
}

} // namespace twdecode
