#include "input/forms/TextShape.h"

#include "input/forms/Characters.h"

namespace twdecode::forms {

namespace {

void Count(TextShape& shape, std::size_t at, unsigned char kind) {
    (at < 2 ? shape.head : shape.tail) |= kind;
    shape.colons += kind == Colon ? 1 : 0;
    shape.punctuation += kind == Punctuation ? 1 : 0;
}

// The classes of the characters of `text`, its colons and its full stops
// or commas added to the shape's counts.
unsigned char CountClasses(std::string_view text, TextShape& shape) {
    unsigned char seen = 0;
    std::size_t colons = 0;
    std::size_t punctuation = 0;
    for (const char c : text) {
        const unsigned char kind = ClassOf(c);
        seen |= kind;
        colons += kind == Colon ? 1 : 0;
        punctuation += kind == Punctuation ? 1 : 0;
    }
    shape.colons += colons;
    shape.punctuation += punctuation;
    return seen;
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
    shape.head = CountClasses(word.substr(0, headSize), shape);
    shape.tail = CountClasses(word.substr(headSize), shape);
    return shape;
}

} // namespace twdecode::forms
