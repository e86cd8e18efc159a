#include "output/Escaping.h"

#include "text/Utf8Text.h"

#include <cstdint>
#include <cstring>

namespace twdecode {

namespace {

// Writes `text` with the ASCII bytes that `special` picks, and every byte
// that is not part of a valid UTF-8 character, through `escape(out, byte)`.
// Plain text is copied in one piece.
template <typename Special, typename Escape>
void PutEscaped(OutputBuffer& out, std::string_view text, Special special, Escape escape) {
    std::size_t plainFrom = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        if (byte < 0x80 ? !special(byte) : (length = Utf8CharacterLength(text.substr(at))) != 0) {
            at += length;
            continue;
        }
        out.Put(text.substr(plainFrom, at - plainFrom));
        escape(out, byte);
        plainFrom = ++at;
    }
    out.Put(text.substr(plainFrom));
}

void PutByteEscape(OutputBuffer& out, unsigned char byte) {
    char room[4];
    out.Put(ByteEscape(byte, room));
}

// Whether one of eight bytes is a control character, a backslash or not
// ASCII: (x - n * Ones) & ~x & HighBits is non-zero exactly when some byte of
// x is below n, for bytes below 0x80; the others show their high bit.
bool HoldsUnplainByte(std::uint64_t word) {
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t HighBits = 0x8080808080808080;
    const std::uint64_t control = (word - 0x20 * Ones) & ~word;
    const std::uint64_t sansBackslash = word ^ ('\\' * Ones);
    const std::uint64_t backslash = (sansBackslash - Ones) & ~sansBackslash;
    return ((word | control | backslash) & HighBits) != 0;
}

// How many leading bytes of `text`, in whole words of eight, are printable
// ASCII other than a backslash: a log line's context is mostly such, and is
// passed over a word at a time instead of a byte at a time.
std::size_t PlainTsvWords(std::string_view text) {
    std::size_t plain = 0;
    for (; plain + 8 <= text.size(); plain += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + plain, 8);
        if (HoldsUnplainByte(word)) {
            break;
        }
    }
    return plain;
}

} // namespace

void PutTextEscaped(OutputBuffer& out, std::string_view text) {
    PutEscaped(
        out, text, [](unsigned char c) { return c < 0x20 || c == 0x7F; },
        [](OutputBuffer& out, unsigned char c) {
            if (c < 0x80) {
                out.Put('?');
            } else {
                PutByteEscape(out, c);
            }
        });
}

void PutTsvEscaped(OutputBuffer& out, std::string_view text) {
    const std::size_t plain = PlainTsvWords(text);
    out.Put(text.substr(0, plain));
    PutEscaped(
        out, text.substr(plain),
        [](unsigned char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\\'; },
        [](OutputBuffer& out, unsigned char c) {
            switch (c) {
            case '\t':
                out.Put("\\t");
                break;
            case '\n':
                out.Put("\\n");
                break;
            case '\r':
                out.Put("\\r");
                break;
            case '\\':
                out.Put("\\\\");
                break;
            default:
                PutByteEscape(out, c);
            }
        });
}

void PutJsonEscaped(OutputBuffer& out, std::string_view text) {
    PutEscaped(
        out, text, [](unsigned char c) { return c == '"' || c == '\\' || c < 0x20; },
        [](OutputBuffer& out, unsigned char c) {
            static constexpr char Hex[] = "0123456789abcdef";
            if (c == '"' || c == '\\') {
                out.Put('\\');
                out.Put(static_cast<char>(c));
            } else if (c < 0x20) {
                out.Put("\\u00");
                out.Put(Hex[c >> 4]);
                out.Put(Hex[c & 0xFU]);
            } else {
                out.Put('\\');
                PutByteEscape(out, c);
            }
        });
}

bool IsPlainTsv(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        if (HoldsUnplainByte(word)) {
            return false;
        }
    }
    // The last few bytes of a text of a word or more: its last eight bytes
    // as one word, some of them looked at twice.
    if (i < text.size() && text.size() >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + text.size() - 8, 8);
        return !HoldsUnplainByte(word);
    }
    bool plain = true;
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        plain &= byte >= 0x20 && byte < 0x80 && text[i] != '\\';
    }
    return plain;
}

} // namespace twdecode
