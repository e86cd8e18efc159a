#include "input/LogSearch.h"

#include "decoding/frames/Wording.h"
#include "input/LoggedKey.h"
#include "input/ReadFormTable.h"
#include "input/ReadLabels.h"
#include "input/forms/Characters.h"
#include "input/forms/TextShape.h"

namespace twdecode::forms {

namespace {

// What one look at a character of a log line tells: whether it may start a
// word separator (a blank, '=', the first byte of a non-breaking space), and
// whether no logged read is ever written with it. Every character of every
// line is looked up here once, while its word is scanned.
enum CharacterLook : unsigned char {
    MayStartSeparator = 1,
    NeverInALoggedRead = 2,
};

// Which characters a logged read, or a key press, may hold: hex digits, the
// x of 0x, the separators of seven bytes and of N:hex, and the quotes,
// brackets and end punctuation a word is stripped of. A word with any other
// character is none of the logged forms and is passed over before its shape
// is taken. A logged form that takes another character must be allowed here.
constexpr bool MayBeInALoggedRead(int c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == 'x' ||
           c == 'X' || c == '.' || c == ',' || c == ':' || c == '(' || c == ')' || c == '[' ||
           c == ']' || c == '{' || c == '}' || c == '"' || c == '\'' || c == '<' || c == '>' ||
           c == ';' || c == '!' || c == '?';
}

struct CharacterLooks {
    unsigned char of[256]{};

    constexpr CharacterLooks() {
        for (int c = 0; c < 256; ++c) {
            const bool separates = ClassOf(static_cast<char>(c)) == BlankCharacter || c == '=' ||
                                   c == static_cast<unsigned char>(NonBreakingSpace[0]);
            of[c] = static_cast<unsigned char>((separates ? MayStartSeparator : 0) |
                                               (MayBeInALoggedRead(c) ? 0 : NeverInALoggedRead));
        }
    }
};

inline constexpr CharacterLooks Looks;

constexpr unsigned char LookOf(char c) {
    return Looks.of[static_cast<unsigned char>(c)];
}

// The length of the word separator at `at`, 0 for none: a blank, '=' or a
// non-breaking space.
std::size_t SeparatorAt(std::string_view line, std::size_t at) {
    const char c = line[at];
    if ((LookOf(c) & MayStartSeparator) == 0) {
        return 0;
    }
    if (c != NonBreakingSpace[0]) {
        return 1;
    }
    return at + 1 < line.size() && line[at + 1] == NonBreakingSpace[1] ? 2 : 0;
}

// Where the word from `at` ends: at the next separator, or the line's end;
// and the looks of its characters gathered. Most characters are no
// separator's start, and leave the loop in one look.
std::size_t WordEnd(std::string_view line, std::size_t at, unsigned char& looks) {
    const char* const end = line.data() + line.size();
    const char* next = line.data() + at;
    unsigned char seen = 0;
    for (;;) {
        unsigned char look = 0;
        while (next != end && ((look = LookOf(*next)) & MayStartSeparator) == 0) {
            seen |= look;
            ++next;
        }
        const auto offset = static_cast<std::size_t>(next - line.data());
        if (next == end || SeparatorAt(line, offset) != 0) {
            looks = seen;
            return offset;
        }
        seen |= look;
        ++next;
    }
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

// The words of a line in turn, each with the two words before it.
class Words {
public:
    explicit Words(std::string_view line) : line_(line) {}

    bool Next() {
        std::size_t separator = 0;
        while (at_ < line_.size() && (separator = SeparatorAt(line_, at_)) != 0) {
            at_ += separator;
        }
        if (at_ == line_.size()) {
            return false;
        }
        const std::size_t start = at_;
        at_ = WordEnd(line_, start, looks_);
        if (!word_.empty()) {
            earlier_ = previous_;
            previous_ = word_;
        }
        word_ = Stripped(line_.substr(start, at_ - start));
        return true;
    }

    std::string_view Word() const { return word_; }
    // Whether the word holds a character no logged read is written with.
    bool NeverALoggedRead() const { return (looks_ & NeverInALoggedRead) != 0; }
    std::string_view Previous() const { return previous_; }
    std::string_view Earlier() const { return earlier_; }
    LabelKind Label() const { return KindOfLabel(previous_, earlier_); }

private:
    std::string_view line_;
    std::size_t at_ = 0;
    std::string_view word_;
    std::string_view previous_;
    std::string_view earlier_;
    unsigned char looks_ = 0;
};

// Every form's log shape starts with a hex digit: the other words, most of
// a line, need no look at their characters.
bool MayBeARead(std::string_view word) {
    return !word.empty() && (ClassOf(word.front()) & AnyHexDigit) != 0;
}

// The first form of the table a log word may be written in.
const FormEntry* LoggedForm(const TextShape& word) {
    static const std::span<const FormEntry> table = ReadFormTable();
    for (const FormEntry& entry : table) {
        if (entry.loggedIn != nullptr && entry.loggedIn(word)) {
            return &entry;
        }
    }
    return nullptr;
}

// Bare hex is a read when the word before names one, or when it is some
// other word and a format with checks reads the value correctly: a hash or a
// serial number after a word seldom passes a format's checks.
bool HexIsARead(LabelKind label, const CardRead& read, const ReadSettings& settings) {
    switch (label) {
    case LabelKind::NamesARead:
        return true;
    case LabelKind::Word:
    case LabelKind::None:
        return settings.catalogue->Probable(read.frame).has_value();
    case LabelKind::NamesOther:
    case LabelKind::Number:
        return false;
    }
    return false;
}

LineKind Found(std::string_view line, std::string_view word, CardRead& read) {
    const auto wordStart = static_cast<std::size_t>(word.data() - line.data());
    read.input = word;
    read.contextBefore = decoding::Trimmed(line.substr(0, wordStart));
    read.contextAfter = decoding::Trimmed(line.substr(wordStart + word.size()));
    return LineKind::Read;
}

} // namespace

LineKind SearchLine(std::string_view line, const ReadSettings& settings, CardRead& read) {
    // Bare hex that may be the read, kept while a later word may still say
    // it is one: parsed again at the end, which few lines need.
    TextShape hexRead;
    const FormEntry* hexForm = nullptr;
    Words words(line);
    while (words.Next()) {
        if (!MayBeARead(words.Word()) || words.NeverALoggedRead()) {
            continue;
        }
        // A key press: a value too short for a card, its length stated.
        if (ReadLoggedKey(words.Word(), words.Previous(), words.Earlier(), read)) {
            return Found(line, words.Word(), read);
        }
        const TextShape word = ShapeOfWord(words.Word());
        const FormEntry* const form = LoggedForm(word);
        if (form == nullptr) {
            continue;
        }
        const LabelKind label = words.Label();
        if (label == LabelKind::NamesOther) {
            continue;
        }
        read.Reset();
        // A word that does not parse is skipped: nobody reads why.
        if (!form->parse(word, settings, read, FaultText())) {
            continue;
        }
        if (form->saysItIsARead(read)) {
            return Found(line, word.text, read);
        }
        if (hexForm == nullptr && HexIsARead(label, read, settings)) {
            hexRead = word;
            hexForm = form;
        }
    }
    read.Reset();
    if (hexForm != nullptr && hexForm->parse(hexRead, settings, read, FaultText())) {
        return Found(line, hexRead.text, read);
    }
    return LineKind::NoRead;
}

} // namespace twdecode::forms
