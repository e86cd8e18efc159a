/*
 * Splits a descriptor into lines inside one fixed block. The bytes from begin_ to end_ are read
 * but not yet handed out; Next searches them for a line feed and calls Fill for more when there is
 * none. Fill moves the remainder to the front, which is why a line handed out earlier stops being
 * valid.
 */
#include "LineReader.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace twdecode {

namespace {

// Must exceed LongestLine: with a full block, read would be asked for 0 bytes and its 0 taken for
// the end.
constexpr std::size_t BlockSize = std::size_t{1} << 20;

} // namespace

LineReader::LineReader(int fd) : fd_(fd), block_(new char[BlockSize]) {
}

bool LineReader::Fill() {
    // Keep the unfinished line, move it to the front, read behind it.
    std::memmove(block_.get(), block_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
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

LineReader::Status LineReader::Next(std::string_view& line) {
    for (;;) {
        char* const start = block_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const auto* feed = static_cast<char*>(std::memchr(start, '\n', available));
        if (feed != nullptr) {
            const auto length = static_cast<std::size_t>(feed - start);
            begin_ += length + 1;
            // skipping_ marks the tail of a line whose start was dropped; however short, it is
            // still TooLong.
            if (skipping_ || length > LongestLine) {
                skipping_ = false;
                return Status::TooLong;
            }
            line = {start, length};
            return Status::Line;
        }
        if (atEnd_) {
            // A last line without a line feed is still returned; the next call then finds nothing
            // and gives End.
            begin_ = end_;
            if (skipping_ || available > LongestLine) {
                skipping_ = false;
                return Status::TooLong;
            }
            if (available > 0) {
                line = {start, available};
                return Status::Line;
            }
            return Status::End;
        }
        // Exactly 4096 bytes are kept, as the line feed may come next.
        if (available > LongestLine) {
            // Drop what is there and look for the end of this line.
            skipping_ = true;
            begin_ = end_;
        }
        if (!Fill()) {
            return Status::Failed;
        }
    }
}

} // namespace twdecode
