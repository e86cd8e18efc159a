#pragma once

#include <cstdint>

namespace decoding {

// The two folds a card's checks are made of, written once for reading and
// for encoding.

// Whether a word holds an odd number of ones: a parity bit over the positions
// a mask keeps. GCC and Clang fold it inline to a few shifts and the
// processor's parity flag, without the population count instruction the
// baseline x86-64 lacks; a loop of shifts here costs twice as much, and every
// format of a read's length checks one or two parities.
constexpr bool OddOnes(std::uint64_t word) {
    return __builtin_parityll(word) != 0;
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
