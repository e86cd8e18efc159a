#include "io/OutputBuffer.h"

#include "io/ErrorSink.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace twdecode {

namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

void OutputBuffer::ReservationOverrun(std::size_t excess) {
    const std::string message =
        ErrorLine("erreur interne : une ligne dépasse de " + std::to_string(excess) +
                  (excess < 2 ? " octet" : " octets") + " la place réservée");
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message.data(), message.size());
    std::abort();
}

OutputBuffer::OutputBuffer(int fd) : fd_(fd), block_(new char[BlockSize]) {
}

OutputBuffer::~OutputBuffer() {
    Flush();
}

void OutputBuffer::PutLarge(std::string_view text) {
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
        failed_ = !WriteAll(fd_, block_.get(), used_) || failed_;
        used_ = 0;
    }
    return !failed_;
}

} // namespace twdecode
