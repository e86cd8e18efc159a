#pragma once

#include <cstdint>

namespace decoding {

// 32-bit signed arithmetic that wraps as two's complement instead of
// overflowing: counts derived from a pasted frame length such as -2147483648
// must not be undefined behaviour.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace decoding
