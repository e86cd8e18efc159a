#pragma once

#include <cstdint>

namespace decoding {

// The two folds a card's checks are made of, written once for reading and
// for encoding.

// Whether a word holds an odd number of ones: a parity bit over the positions
// a mask keeps. Folded without a library call (the baseline x86-64 has no
// population count instruction).
constexpr bool OddOnes(std::uint64_t word) {
    for (int shift = 32; shift > 0; shift /= 2) {
        word ^= word >> shift;
    }
    return (word & 1U) != 0;
}

// The XOR of the `byteCount` low bytes of `data`: a check byte over them.
constexpr std::uint64_t XorOfBytes(std::uint64_t data, std::int32_t byteCount) {
    std::uint64_t folded = 0;
    for (std::int32_t i = 0; i < byteCount; ++i) {
        folded ^= data & 0xFFU;
        data >>= 8;
    }
    return folded;
}

} // namespace decoding
