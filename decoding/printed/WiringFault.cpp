#include "decoding/printed/WiringFault.h"

#include "decoding/frames/Wording.h"

#include <array>
#include <bit>

namespace decoding {

namespace {

constexpr std::int32_t MostLostOrAdded = 3;

constexpr std::array<FaultCase, 3 + 4 * MostLostOrAdded> Cases = [] {
    std::array<FaultCase, 3 + 4 * MostLostOrAdded> cases{};
    cases[0] = {WiringFault::SwappedWires, 0};
    cases[1] = {WiringFault::ReversedBits, 0};
    cases[2] = {WiringFault::ReversedBytes, 0};
    std::size_t next = 3;
    for (std::int32_t bits = 1; bits <= MostLostOrAdded; ++bits) {
        for (const WiringFault fault : {WiringFault::MissingAtStart, WiringFault::MissingAtEnd,
                                        WiringFault::ExtraAtStart, WiringFault::ExtraAtEnd}) {
            cases[next++] = {fault, bits};
        }
    }
    return cases;
}();

std::uint64_t ReversedBits(std::uint64_t value, std::int32_t count) {
    std::uint64_t reversed = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        reversed = (reversed << 1) | ((value >> i) & 1U);
    }
    return reversed;
}

// The frame's value as whole bytes, the last bit sent lowest (as its hex is
// printed), taken in the other order. A panel that stores the bytes the
// other way round knows no length: every length from the bits the value
// needs to the bytes' width may be the card's.
std::vector<Frame> BytesReversed(const Frame& read) {
    const std::int32_t byteCount = (read.length + 7) / 8;
    std::uint64_t value = 0;
    for (std::int32_t i = 0; i < byteCount; ++i) {
        value = (value << 8) | ((read.bits >> (8 * i)) & 0xFFU);
    }
    std::vector<Frame> frames;
    const auto needed = static_cast<std::int32_t>(std::bit_width(value));
    for (std::int32_t length = std::max(needed, 1); length <= 8 * byteCount; ++length) {
        frames.push_back({length, value});
    }
    return frames;
}

// Lost bits had some value: each is tried.
std::vector<Frame> WithLostBits(const Frame& read, std::int32_t bits, bool atStart) {
    std::vector<Frame> frames;
    const std::int32_t length = read.length + bits;
    if (length > WidestFrameLength) {
        return frames;
    }
    for (std::uint64_t lost = 0; lost < (std::uint64_t{1} << bits); ++lost) {
        frames.push_back(
            {length, atStart ? (lost << read.length) | read.bits : (read.bits << bits) | lost});
    }
    return frames;
}

std::vector<Frame> WithoutAddedBits(const Frame& read, std::int32_t bits, bool atStart) {
    const std::int32_t length = read.length - bits;
    if (length < 1) {
        return {};
    }
    return {{length, atStart ? read.bits & LowBits(length) : read.bits >> bits}};
}

} // namespace

std::span<const FaultCase> FaultCasesToTry() {
    return Cases;
}

std::vector<Frame> FramesSentThrough(const Frame& read, const FaultCase& fault) {
    switch (fault.fault) {
    case WiringFault::SwappedWires:
        return {{read.length, read.bits ^ LowBits(read.length)}};
    case WiringFault::ReversedBits:
        return {{read.length, ReversedBits(read.bits, read.length)}};
    case WiringFault::ReversedBytes:
        return BytesReversed(read);
    case WiringFault::MissingAtStart:
        return WithLostBits(read, fault.bits, true);
    case WiringFault::MissingAtEnd:
        return WithLostBits(read, fault.bits, false);
    case WiringFault::ExtraAtStart:
        return WithoutAddedBits(read, fault.bits, true);
    case WiringFault::ExtraAtEnd:
        return WithoutAddedBits(read, fault.bits, false);
    }
    return {};
}

std::string FaultCondition(const FaultCase& fault) {
    const std::string count = BitCount(fault.bits);
    const bool several = fault.bits > 1;
    switch (fault.fault) {
    case WiringFault::SwappedWires:
        return "si les fils D0 et D1 sont inversés";
    case WiringFault::ReversedBits:
        return "si les bits sont pris dans l'ordre inverse";
    case WiringFault::ReversedBytes:
        return "si les octets sont pris dans l'ordre inverse";
    case WiringFault::MissingAtStart:
        return "s'il manque " + count + " au début de la trame";
    case WiringFault::MissingAtEnd:
        return "s'il manque " + count + " à la fin de la trame";
    case WiringFault::ExtraAtStart:
        return "si " + count + (several ? " de trop précèdent" : " de trop précède") + " la trame";
    case WiringFault::ExtraAtEnd:
        return "si " + count + (several ? " de trop suivent" : " de trop suit") + " la trame";
    }
    return {};
}

std::string_view FaultKey(WiringFault fault) {
    switch (fault) {
    case WiringFault::SwappedWires:
        return "fils_d0_d1_inverses";
    case WiringFault::ReversedBits:
        return "bits_ordre_inverse";
    case WiringFault::ReversedBytes:
        return "octets_ordre_inverse";
    case WiringFault::MissingAtStart:
        return "bits_manquants_debut";
    case WiringFault::MissingAtEnd:
        return "bits_manquants_fin";
    case WiringFault::ExtraAtStart:
        return "bits_en_trop_debut";
    case WiringFault::ExtraAtEnd:
        return "bits_en_trop_fin";
    }
    return {};
}

} // namespace decoding
