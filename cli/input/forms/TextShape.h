#pragma once

#include <cstddef>
#include <string_view>

namespace twdecode::forms {

// What one look at a read tells about the form it is written in: the classes
// of characters it holds (its first two characters apart, where 0x and 0b
// prefixes are), and how many colons and full stops or commas. Every form's
// recogniser decides from this alone, so a read is scanned once whatever the
// number of forms.
struct TextShape {
    std::string_view text; // the read: before a comment, without blanks around it
    std::string_view comment;
    bool hasComment = false;
    unsigned char head = 0; // classes of the first two characters
    unsigned char tail = 0; // classes of the others
    std::size_t colons = 0;
    std::size_t punctuation = 0;

    unsigned char Seen() const { return head | tail; }
};

// A line without the blanks around it: a comment starts at a '#' after a
// blank (26:2F623AE   # porte du hall), and the blanks before it are no part
// of the read.
TextShape ShapeOfLine(std::string_view trimmed);

// A word of a log line, which holds no blank; '#' is only a character there.
TextShape ShapeOfWord(std::string_view word);

} // namespace twdecode::forms
