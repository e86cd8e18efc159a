#include "OutputBuffer.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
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

namespace {

// The texts of every byte value, and the eight binary digits of each: a line
// is put together by copies instead of digit by digit.
struct ByteTexts {
    std::array<std::array<char, 4>, 256> decimal{};
    std::array<std::uint8_t, 256> decimalLength{};
    std::array<std::array<char, 8>, 256> binary{};

    constexpr ByteTexts() {
        for (unsigned value = 0; value < 256; ++value) {
            char* out = decimal[value].data();
            if (value >= 100) {
                *out++ = static_cast<char>('0' + value / 100);
            }
            if (value >= 10) {
                *out++ = static_cast<char>('0' + value / 10 % 10);
            }
            *out++ = static_cast<char>('0' + value % 10);
            decimalLength[value] = static_cast<std::uint8_t>(out - decimal[value].data());
            for (unsigned bit = 0; bit < 8; ++bit) {
                binary[value][bit] = static_cast<char>('0' + ((value >> (7 - bit)) & 1U));
            }
        }
    }
};

constexpr ByteTexts Texts;

} // namespace

void OutputBuffer::PutBits(const decoding::Frame& frame) {
    char* out = Room(64);
    std::int32_t shift = frame.length;
    for (; shift % 8 != 0; --shift) {
        *out++ = static_cast<char>('0' + ((frame.bits >> (shift - 1)) & 1U));
    }
    for (; shift > 0; shift -= 8) {
        std::memcpy(out, Texts.binary[(frame.bits >> (shift - 8)) & 0xFFU].data(), 8);
        out += 8;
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
        // Four characters are copied whatever the length: the room is there.
        std::memcpy(out, Texts.decimal[bytes[i]].data(), 4);
        out += Texts.decimalLength[bytes[i]];
        *out++ = '.';
    }
    used_ += static_cast<std::size_t>(out - start) - 1;
}

bool OutputBuffer::Flush() {
    if (used_ > 0) {
        failed_ = !WriteAll(fd_, block_.get(), used_) || failed_;
        used_ = 0;
    }
    return !failed_;
}

} // namespace twdecode
