#pragma once

#include "decoding/frames/Frame.h"
#include "io/TextPieces.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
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

    // The small writes of every line are inline: a bounds check and a copy.
    // An empty view may have no data at all, which memcpy must not be given.
    void Put(std::string_view text) {
        if (text.empty()) {
            return;
        }
        if (used_ + text.size() <= BlockSize) {
            std::memcpy(block_.get() + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            PutLarge(text);
        }
    }
    void Put(char c) {
        if (used_ == BlockSize) {
            Flush();
        }
        block_[used_++] = c;
    }
    void PutUnsigned(std::uint64_t value) { Commit(pieces::Unsigned(Reserve(20), value)); }
    // The frame bits, first transmitted first.
    void PutBits(const decoding::Frame& frame) { Commit(pieces::Bits(Reserve(64), frame)); }
    // The frame value in upper-case hex, ceil(N / 4) digits.
    void PutHex(const decoding::Frame& frame) { Commit(pieces::Hex(Reserve(16), frame)); }
    // The seven bytes, separated by full stops.
    void PutSevenBytes(const decoding::SevenBytes& bytes) {
        Commit(pieces::SevenBytes(Reserve(28), bytes));
    }

    // Room for `size` bytes (at most BlockSize), to be written with the
    // pieces writers and handed back with Commit: a whole line with one check.
    char* Reserve(std::size_t size) {
        if (used_ + size > BlockSize) {
            Flush();
        }
        reservedEnd_ = used_ + size;
        return block_.get() + used_;
    }
    // A writer that wrote past its reservation (a new column its bound does
    // not count) stops the program here rather than write past the block
    // unnoticed: one comparison a line, in every build.
    void Commit(char* end) {
        const auto used = static_cast<std::size_t>(end - block_.get());
        if (used > reservedEnd_) {
            ReservationOverrun(used - reservedEnd_);
        }
        used_ = used;
    }

    // Writes what is gathered; false once any write has failed.
    bool Flush();
    bool Failed() const { return failed_; }
    int Descriptor() const { return fd_; }

    static constexpr std::size_t BlockSize = std::size_t{1} << 16;

private:
    void PutLarge(std::string_view text);
    [[noreturn]] static void ReservationOverrun(std::size_t excess);

    int fd_;
    bool failed_ = false;
    std::size_t used_ = 0;
    std::size_t reservedEnd_ = 0;
    std::unique_ptr<char[]> block_;
};

} // namespace twdecode
