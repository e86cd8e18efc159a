#pragma once

#include "decoding/Frame.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace twdecode {

// Output gathered in one big block and written with write(2) when full, so a
// million reads cost a few hundred system calls and no allocation each.
class OutputBuffer {
public:
    explicit OutputBuffer(int fd);
    ~OutputBuffer();
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void Put(std::string_view text);
    void Put(char c);
    void PutUnsigned(std::uint64_t value);
    // The frame bits, first transmitted first.
    void PutBits(const decoding::Frame& frame);
    // The frame value in upper-case hex, ceil(N / 4) digits.
    void PutHex(const decoding::Frame& frame);
    // The seven bytes, separated by full stops.
    void PutSevenBytes(const decoding::SevenBytes& bytes);

    // Writes what is gathered; false once any write has failed.
    bool Flush();
    bool Failed() const { return failed_; }
    int Descriptor() const { return fd_; }

private:
    char* Room(std::size_t size);

    int fd_;
    bool failed_ = false;
    std::size_t used_ = 0;
    std::unique_ptr<char[]> block_;
};

} // namespace twdecode
