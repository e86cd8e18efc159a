/*
 * Gathers output in a block and hands it to the descriptor in order, remembering any failed write
 * until the end.
 */
#include "OutputBuffer.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace twdecode {

namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take only part of the data; the rest goes round again.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

OutputBuffer::OutputBuffer(int fd) : fd_(fd), block_(new char[BlockSize]) {
}

OutputBuffer::~OutputBuffer() {
    Flush();
}

void OutputBuffer::PutLarge(std::string_view text) {
    // Earlier output must leave first to keep the order.
    Flush();
    if (text.size() > BlockSize) {
        failed_ = !WriteAll(fd_, text.data(), text.size()) || failed_;
        return;
    }
    std::memcpy(block_.get(), text.data(), text.size());
    used_ = text.size();
}

bool OutputBuffer::Flush() {
    if (used_ > 0) {
        // WriteAll stands first so it runs even after an earlier failure.
        failed_ = !WriteAll(fd_, block_.get(), used_) || failed_;
        used_ = 0;
    }
    return !failed_;
}

} // namespace twdecode
