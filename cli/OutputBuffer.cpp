#include "OutputBuffer.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <unistd.h>

namespace twdecode {

namespace {

constexpr std::size_t BlockSize = std::size_t{1} << 16;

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

OutputBuffer::OutputBuffer(int fd) : fd_(fd), block_(new char[BlockSize]) {
}

OutputBuffer::~OutputBuffer() {
    Flush();
}

char* OutputBuffer::Room(std::size_t size) {
    if (used_ + size > BlockSize) {
        Flush();
    }
    return block_.get() + used_;
}

void OutputBuffer::Put(std::string_view text) {
    if (text.size() > BlockSize) {
        Flush();
        failed_ = !WriteAll(fd_, text.data(), text.size()) || failed_;
        return;
    }
    std::memcpy(Room(text.size()), text.data(), text.size());
    used_ += text.size();
}

void OutputBuffer::Put(char c) {
    *Room(1) = c;
    ++used_;
}

void OutputBuffer::PutUnsigned(std::uint64_t value) {
    char* start = Room(20);
    used_ += static_cast<std::size_t>(std::to_chars(start, start + 20, value).ptr - start);
}

void OutputBuffer::PutBits(const decoding::Frame& frame) {
    char* out = Room(64);
    for (std::int32_t position = 1; position <= frame.length; ++position) {
        *out++ = decoding::BitAt(frame, position) ? '1' : '0';
    }
    used_ += static_cast<std::size_t>(frame.length);
}

void OutputBuffer::PutHex(const decoding::Frame& frame) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    const std::int32_t count = (frame.length + 3) / 4;
    char* out = Room(16);
    for (std::int32_t i = count - 1; i >= 0; --i) {
        *out++ = Digits[(frame.bits >> (4 * i)) & 0xFU];
    }
    used_ += static_cast<std::size_t>(count);
}

void OutputBuffer::PutSevenBytes(const decoding::SevenBytes& bytes) {
    char* const start = Room(7 * 4);
    char* out = start;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            *out++ = '.';
        }
        out = std::to_chars(out, out + 3, bytes[i]).ptr;
    }
    used_ += static_cast<std::size_t>(out - start);
}

bool OutputBuffer::Flush() {
    if (used_ > 0) {
        failed_ = !WriteAll(fd_, block_.get(), used_) || failed_;
        used_ = 0;
    }
    return !failed_;
}

} // namespace twdecode
