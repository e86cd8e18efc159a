#pragma once

#include "decoding/formats/StandardParities.h"
#include "decoding/frames/Frame.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace twdecode::pieces {

// Writers of the pieces of an output line into room the caller has made sure
// of; each returns the end of what it wrote. Lines are built with these
// without a bounds check per piece.

inline char* Text(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

inline char* Char(char* out, char c) {
    *out = c;
    return out + 1;
}

// At most 20 characters.
inline char* Unsigned(char* out, std::uint64_t value) {
    return std::to_chars(out, out + 20, value).ptr;
}

// The frame bits, first transmitted first: at most 48 characters (64 of room).
char* Bits(char* out, const decoding::Frame& frame);

// The frame value in upper-case hex, ceil(N / 4) digits: at most 12.
char* Hex(char* out, const decoding::Frame& frame);

// The seven bytes separated by full stops: at most 27 characters (28 of room).
char* SevenBytes(char* out, const decoding::SevenBytes& bytes);

// The wrong parity bits separated by commas: at most 2 * 3 characters.
char* WrongBits(char* out, const decoding::ParityVerdict& verdict);

// The frame positions of a mask (as in Frame::bits) separated by commas,
// first transmitted first: at most 64 * 3 characters.
char* Positions(char* out, std::uint64_t mask, std::int32_t length);

} // namespace twdecode::pieces
