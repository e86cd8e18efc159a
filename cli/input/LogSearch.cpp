#include "input/LogSearch.h"

#include "input/forms/BareHexForm.h"
#include "input/forms/BitsForm.h"
#include "input/forms/Characters.h"
#include "input/forms/LengthHexForm.h"
#include "input/forms/SevenBytesForm.h"

namespace twdecode::forms {

namespace {

constexpr bool SeparatesWords(char c) {
    return IsBlank(c) || c == '=';
}

// Quotes and brackets around a word, and the punctuation that ends a
// phrase, are not part of it.
constexpr bool IsOpening(char c) {
    return c == '(' || c == '[' || c == '{' || c == '"' || c == '\'' || c == '<';
}

constexpr bool IsClosing(char c) {
    return c == ')' || c == ']' || c == '}' || c == '"' || c == '\'' || c == '>' || c == ',' ||
           c == ';' || c == '.' || c == ':' || c == '!' || c == '?';
}

std::string_view Stripped(std::string_view word) {
    while (!word.empty() && IsOpening(word.front())) {
        word.remove_prefix(1);
    }
    while (!word.empty() && IsClosing(word.back())) {
        word.remove_suffix(1);
    }
    return word;
}

enum class WordKind { None, SevenBytes, LengthHex, Bits, Hex };

WordKind KindOf(std::string_view word) {
    if (LooksLikeBits(word)) {
        return WordKind::Bits;
    }
    if (LooksLikeLengthHex(word)) {
        return WordKind::LengthHex;
    }
    if (LooksLikeSevenBytes(word)) {
        return WordKind::SevenBytes;
    }
    if (LooksLikeLoggedHex(word)) {
        return WordKind::Hex;
    }
    return WordKind::None;
}

std::string_view TrimmedEnds(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

LineKind SearchLine(std::string_view line, const decoding::FormatCatalogue& catalogue,
                    CardRead& read, std::string& fault) {
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && SeparatesWords(line[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && !SeparatesWords(line[at])) {
            ++at;
        }
        const std::string_view whole = line.substr(start, at - start);
        const std::string_view word = Stripped(whole);
        const WordKind kind = KindOf(word);
        if (kind == WordKind::None) {
            continue;
        }
        bool decoded = false;
        switch (kind) {
        case WordKind::SevenBytes:
            decoded = ParseSevenBytes(word, Job::Wiegand, read, fault);
            break;
        case WordKind::LengthHex:
            decoded = ParseLengthHex(word, read, fault);
            break;
        case WordKind::Bits:
            decoded = ParseBits(word, read, fault);
            break;
        case WordKind::Hex:
            // A hex word no length reads correctly is some other number.
            decoded = ParseBareHex(word, catalogue, read, fault);
            if (!decoded) {
                continue;
            }
            break;
        case WordKind::None:
            break;
        }
        if (!decoded) {
            return LineKind::Invalid;
        }
        const auto wordStart = static_cast<std::size_t>(word.data() - line.data());
        read.input = word;
        read.contextBefore = TrimmedEnds(line.substr(0, wordStart));
        read.contextAfter = TrimmedEnds(line.substr(wordStart + word.size()));
        return LineKind::Read;
    }
    return LineKind::NoRead;
}

} // namespace twdecode::forms
