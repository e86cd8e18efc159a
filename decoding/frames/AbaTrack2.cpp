#include "decoding/frames/AbaTrack2.h"

#include <vector>

namespace decoding {

namespace {

constexpr unsigned StartSentinel = 0xB; // ';'
constexpr unsigned EndSentinel = 0xF;   // '?'

char CharacterOf(unsigned value) {
    // 0-9, then : ; < = > ?
    return static_cast<char>('0' + value);
}

// The five bits at `at` as data value and parity verdict.
unsigned ValueAt(const std::vector<std::uint8_t>& bits, std::size_t at, bool& parityRight) {
    unsigned value = 0;
    unsigned ones = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const unsigned bit = bits[at + i] != 0 ? 1U : 0U;
        ones += bit;
        if (i < 4) {
            value |= bit << i;
        }
    }
    parityRight = ones % 2 == 1;
    return value;
}

AbaTrack2 ReadOneWay(const std::vector<std::uint8_t>& bits) {
    AbaTrack2 track;
    std::size_t at = 0;
    while (at < bits.size() && bits[at] == 0) {
        ++at;
    }
    bool parityRight = false;
    if (at + 5 > bits.size() || ValueAt(bits, at, parityRight) != StartSentinel || !parityRight) {
        return track;
    }
    track.found = true;
    unsigned lrc = 0;
    for (std::uint32_t number = 1; at + 5 <= bits.size(); ++number, at += 5) {
        const unsigned value = ValueAt(bits, at, parityRight);
        if (!parityRight) {
            ++track.parityErrors;
            if (track.firstParityError == 0) {
                track.firstParityError = number;
            }
        }
        if (track.ended) {
            track.lrcPresent = true;
            track.lrcCorrect = value == lrc;
            break;
        }
        lrc ^= value;
        track.characters += CharacterOf(value);
        if (value == EndSentinel) {
            track.ended = true;
        }
    }
    return track;
}

} // namespace

std::string AbaTrack2::Content() const {
    std::string content;
    for (const char c : characters) {
        if ((c >= '0' && c <= '9') || c == '=') {
            content += c;
        }
    }
    return content;
}

AbaTrack2 ReadAbaTrack2(std::span<const std::uint8_t> bits) {
    std::vector<std::uint8_t> way(bits.begin(), bits.end());
    AbaTrack2 best;
    for (const bool inverted : {false, true}) {
        for (const bool reversed : {false, true}) {
            way.assign(bits.begin(), bits.end());
            if (reversed) {
                way.assign(bits.rbegin(), bits.rend());
            }
            if (inverted) {
                for (std::uint8_t& bit : way) {
                    bit = bit != 0 ? 0 : 1;
                }
            }
            AbaTrack2 track = ReadOneWay(way);
            track.reversed = reversed;
            track.inverted = inverted;
            // A full track beats one cut short.
            if (track.found && track.ended) {
                return track;
            }
            if (track.found && !best.found) {
                best = track;
            }
        }
    }
    return best;
}

} // namespace decoding
