#include "decoding/keypad/KeypadKey.h"

namespace decoding {

namespace {

constexpr unsigned StarCode = 10;
constexpr unsigned HashCode = 11;
constexpr unsigned Nibble = 0xF;

} // namespace

std::optional<char> KeyOfCode(unsigned code) {
    if (code <= 9) {
        return static_cast<char>('0' + code);
    }
    if (code == StarCode) {
        return '*';
    }
    if (code == HashCode) {
        return '#';
    }
    return std::nullopt;
}

std::optional<unsigned> CodeOfKey(char key) {
    if (key >= '0' && key <= '9') {
        return static_cast<unsigned>(key - '0');
    }
    if (key == '*') {
        return StarCode;
    }
    if (key == '#') {
        return HashCode;
    }
    return std::nullopt;
}

std::optional<Frame> KeyFrame(char key, std::int32_t length) {
    const std::optional<unsigned> code = CodeOfKey(key);
    if (!code || !IsKeyLength(length)) {
        return std::nullopt;
    }
    const unsigned complement = length == LongKeyLength ? (~*code & Nibble) << 4 : 0;
    return Frame{length, complement | *code};
}

} // namespace decoding
