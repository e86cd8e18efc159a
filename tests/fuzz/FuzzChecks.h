#pragma once

// Helpers shared by the fuzz targets: turning fuzz bytes into inputs and the
// properties that several targets check.

#include "decoding/frames/BinaryText.h"
#include "decoding/frames/ConversionFailure.h"
#include "decoding/frames/WholeNumber.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>

namespace fuzzing {

// A violated property stops the run at once; libFuzzer keeps the input.
inline void Require(bool property) {
    if (!property) {
        __builtin_trap();
    }
}

inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Reads a value of type T from the front of the input (zero bytes past its
// end) and removes what was read.
template <typename T> T TakeFront(std::string_view& input) {
    std::array<char, sizeof(T)> bytes{};
    const std::size_t available = input.size() < sizeof(T) ? input.size() : sizeof(T);
    std::memcpy(bytes.data(), input.data(), available);
    input.remove_prefix(available);
    T value;
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
}

// Seven field texts separated by line feeds; missing ones are empty, and the
// seventh keeps whatever follows it.
inline std::array<std::string_view, 7> SevenTexts(std::string_view input) {
    std::array<std::string_view, 7> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t end = i + 1 < texts.size() ? input.find('\n') : std::string_view::npos;
        texts[i] = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return texts;
}

// The failure must quote exactly the text that was refused. what() is a C
// string, so an embedded NUL ends the comparison on both sides.
inline void RequireFailureQuotes(const decoding::ConversionFailure& failure,
                                 std::string_view text) {
    Require(failure.OffendingText() == text);
    const std::string expected =
        "'" + std::string(text) + "' n'est pas une valeur enti\xC3\xA8re correcte";
    Require(std::strcmp(failure.what(), expected.c_str()) == 0);
}

inline bool IsWholeNumber(std::string_view text) {
    try {
        decoding::ParseWholeNumber(text);
        return true;
    } catch (const decoding::ConversionFailure&) {
        return false;
    }
}

// The shape of every value text: plain digits up to 15 of them, or 15
// significant digits at most with trailing zeros dropped and an exponent of 15 or
// more; or one of the texts of infinities and NaN.
inline bool HasValueTextShape(const std::string& text, char separator) {
    static const std::regex withFullStop(
        R"(0|-?[1-9][0-9]{0,14}|-?[1-9](\.[0-9]{0,13}[1-9])?E(1[5-9]|[2-9][0-9]|[1-9][0-9]{2,3})|-?INF|NAN)");
    static const std::regex withComma(
        R"(0|-?[1-9][0-9]{0,14}|-?[1-9](,[0-9]{0,13}[1-9])?E(1[5-9]|[2-9][0-9]|[1-9][0-9]{2,3})|-?INF|NAN)");
    return std::regex_match(text, separator == ',' ? withComma : withFullStop);
}

// Decoded values are whole, never negative, and finite unless the binary text
// is thousands of digits long.
inline bool IsDecodedValue(decoding::DecodedValue value) {
    return value >= 0 && (std::isinf(value) || std::trunc(value) == value);
}

} // namespace fuzzing
