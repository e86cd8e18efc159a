#include "input/forms/TextShape.h"

#include "input/forms/Characters.h"

namespace twdecode::forms {

namespace {

void Count(TextShape& shape, std::size_t at, unsigned char kind) {
    (at < 2 ? shape.head : shape.tail) |= kind;
    shape.colons += kind == Colon ? 1 : 0;
    shape.punctuation += kind == Punctuation ? 1 : 0;
}

// Blanks count only once something follows them that is not a comment:
// they are held back until then.
TextShape Shape(std::string_view text, bool comments) {
    TextShape shape;
    std::size_t readEnd = 0;
    std::size_t blanks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char kind = ClassOf(text[i]);
        if (kind == BlankCharacter) {
            ++blanks;
            continue;
        }
        if (comments && kind == Hash && blanks > 0) {
            shape.hasComment = true;
            std::string_view comment = text.substr(i + 1);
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
    shape.text = text.substr(0, readEnd);
    return shape;
}

} // namespace

TextShape ShapeOfLine(std::string_view trimmed) {
    return Shape(trimmed, true);
}

TextShape ShapeOfWord(std::string_view word) {
    return Shape(word, false);
}

} // namespace twdecode::forms
