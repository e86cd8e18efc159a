#include "input/forms/TextShape.h"

#include "input/forms/Characters.h"

#include <cstdint>

namespace twdecode::forms {

namespace {

void Count(TextShape& shape, std::size_t at, unsigned char kind) {
    (at < 2 ? shape.head : shape.tail) |= kind;
    shape.colons += kind == Colon ? 1 : 0;
    shape.punctuation += kind == Punctuation ? 1 : 0;
}

// Each character's class in the top byte, and one in the colon or full stop
// count below it: a character is one OR and one addition, whatever it is.
// Each count has 28 bits, more than any line's characters.
constexpr int PunctuationCountShift = 28;
constexpr int ClassShift = 56;
constexpr std::uint64_t CountMask = (std::uint64_t{1} << PunctuationCountShift) - 1;

struct CountedClasses {
    std::uint64_t of[256]{};

    constexpr CountedClasses() {
        for (int c = 0; c < 256; ++c) {
            const unsigned char kind = ClassOf(static_cast<char>(c));
            of[c] = std::uint64_t{kind} << ClassShift | (kind == Colon ? 1U : 0U) |
                    (kind == Punctuation ? std::uint64_t{1} << PunctuationCountShift : 0);
        }
    }
};

inline constexpr CountedClasses Counted;

// One character's class and counts, as the table holds them.
inline std::uint64_t CountedOf(char c) {
    return Counted.of[static_cast<unsigned char>(c)];
}

// The classes of the characters from `first` on ORed, each counted into
// `counts`. Four characters a turn: the loop's own count and test cost as
// much as a character's look-up.
std::uint64_t ClassesFrom(std::string_view text, std::size_t first, std::uint64_t& counts) {
    std::uint64_t classes = 0;
    std::size_t i = first;
    for (; i + 4 <= text.size(); i += 4) {
        const std::uint64_t a = CountedOf(text[i]);
        const std::uint64_t b = CountedOf(text[i + 1]);
        const std::uint64_t c = CountedOf(text[i + 2]);
        const std::uint64_t d = CountedOf(text[i + 3]);
        classes |= (a | b) | (c | d);
        counts += (a + b) + (c + d);
    }
    for (; i < text.size(); ++i) {
        const std::uint64_t counted = CountedOf(text[i]);
        classes |= counted;
        counts += counted;
    }
    return classes;
}

} // namespace

// Most lines are one read and nothing else, shaped as a word is in one
// tight pass. Only a line with a blank inside takes the slower walk, where
// blanks count only once something follows them that is not a comment: they
// are held back until then.
TextShape ShapeOfLine(std::string_view trimmed) {
    TextShape shape = ShapeOfWord(trimmed);
    if ((shape.Seen() & BlankCharacter) == 0) {
        return shape;
    }
    shape = TextShape{};
    std::size_t readEnd = 0;
    std::size_t blanks = 0;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const unsigned char kind = ClassOf(trimmed[i]);
        if (kind == BlankCharacter) {
            ++blanks;
            continue;
        }
        if (kind == Hash && blanks > 0) {
            shape.hasComment = true;
            std::string_view comment = trimmed.substr(i + 1);
            while (!comment.empty() && IsBlank(comment.front())) {
                comment.remove_prefix(1);
            }
            shape.comment = comment;
            break;
        }
        if (blanks > 0) {
            Count(shape, i - blanks, BlankCharacter);
            blanks = 0;
        }
        Count(shape, i, kind);
        readEnd = i + 1;
    }
    shape.text = trimmed.substr(0, readEnd);
    return shape;
}

// Every word of every log line comes here: no blank to hold back, no
// comment to look for, and the counts kept in locals, which a store through
// the shape's bytes would otherwise force back to memory at each character.
TextShape ShapeOfWord(std::string_view word) {
    TextShape shape;
    shape.text = word;
    const std::size_t headSize = word.size() < 2 ? word.size() : 2;
    std::uint64_t counts = 0;
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < headSize; ++i) {
        const std::uint64_t counted = CountedOf(word[i]);
        head |= counted;
        counts += counted;
    }
    const std::uint64_t tail = ClassesFrom(word, headSize, counts);
    shape.head = static_cast<unsigned char>(head >> ClassShift);
    shape.tail = static_cast<unsigned char>(tail >> ClassShift);
    shape.colons = static_cast<std::size_t>(counts & CountMask);
    shape.punctuation = static_cast<std::size_t>(counts >> PunctuationCountShift & CountMask);
    return shape;
}

} // namespace twdecode::forms
