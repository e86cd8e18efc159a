#include "input/LineReader.h"

#include "output/OutputBuffer.h"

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

namespace {

bool StartsComment(const char* start, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        const char c = start[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f') {
            return c == '#';
        }
    }
    return false;
}

} // namespace

bool LineReader::EndsLongComment(const char* start, std::size_t length) {
    const bool comment = skipping_ ? skippingComment_ : StartsComment(start, length);
    skipping_ = false;
    skippingComment_ = false;
    return comment;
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
                if (EndsLongComment(start, length)) {
                    continue;
                }
                return Status::TooLong;
            }
            line = {start, length};
            return Status::Line;
        }
        if (atEnd_) {
            begin_ = end_;
            if (skipping_ || available > LongestLine) {
                if (EndsLongComment(start, available)) {
                    return Status::End;
                }
                return Status::TooLong;
            }
            if (available > 0) {
                line = {start, available};
                return Status::Line;
            }
            return Status::End;
        }
        if (available > LongestLine) {
            // Drop what is there and look for the end of this line.
            if (!skipping_) {
                skippingComment_ = StartsComment(start, available);
            }
            skipping_ = true;
            begin_ = end_;
        }
        if (!Fill()) {
            return Status::Failed;
        }
    }
}

} // namespace twdecode
