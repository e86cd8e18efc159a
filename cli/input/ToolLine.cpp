#include "input/ToolLine.h"

#include "decoding/frames/Wording.h"
#include "input/OtherDataRecognition.h"
#include "input/forms/BareHexForm.h"
#include "input/forms/Characters.h"
#include "input/forms/DecimalForm.h"
#include "input/forms/Numbers.h"

#include <algorithm>
#include <bit>

namespace twdecode {

namespace {

using namespace forms;

// Where tools' words end: blanks, '=', list and JSON punctuation, brackets,
// quotes, and the STX and ETX that serial converters frame a read with.
struct ToolSeparators {
    bool of[256]{};

    constexpr ToolSeparators() {
        for (const char c : std::string_view(" \t\r\n\v\f=,;{}()[]\"'<>|\x02\x03")) {
            of[static_cast<unsigned char>(c)] = true;
        }
    }
};

inline constexpr ToolSeparators Separates;

constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Same(std::string_view word, std::string_view known) {
    return word.size() == known.size() && std::equal(word.begin(), word.end(), known.begin(),
                                                     [](char a, char b) { return Lower(a) == b; });
}

// What a word of a tool's line says, looked up once per word: the words
// before a length, a value or a key, and the names of other technologies.
enum WordKind : unsigned {
    LengthWord = 1,  // len, bits, Size… before the number of bits
    BitWord = 2,     // bits, bit after a count: "34 bits"
    DecimalWord = 4, // DECIMAL, tag, UID before the data bits in decimal
    ValueWord = 8,   // HEX, raw, card, value… before the read in hex or bits
    Qualifier = 16,  // ID, n° between a value's word and the value
    KeyWord = 32,    // "key" in ESPHome's "received key 10"
    ReceivedWord = 64,
    UidWord = 128,
    IdWord = 256,
    BinaryWord = 512, // bin, binary before bits
    EmWord = 1024,    // EM, EM4100, 410x…
    HidWord = 2048,
    IndalaWord = 4096,
};

struct KnownWord {
    std::string_view word;
    unsigned kind;
};

constexpr KnownWord KnownWords[] = {
    {"len", LengthWord},
    {"length", LengthWord},
    {"bits", LengthWord | BitWord},
    {"bit", LengthWord | BitWord},
    {"size", LengthWord},
    {"nbits", LengthWord},
    {"bitlen", LengthWord},
    {"bitcount", LengthWord},
    {"longueur", LengthWord},
    {"decimal", DecimalWord},
    {"dec", DecimalWord},
    {"tag", DecimalWord | ValueWord},
    {"uid", DecimalWord | UidWord | IdWord},
    {"hex", ValueWord},
    {"raw", ValueWord},
    {"wiegand", ValueWord},
    {"card", ValueWord},
    {"value", ValueWord},
    {"data", ValueWord},
    {"card_data", ValueWord},
    {"carddata", ValueWord},
    {"cardcode", ValueWord},
    {"code_carte", ValueWord},
    {"frame", ValueWord},
    {"trame", ValueWord},
    {"badge", ValueWord},
    {"carte", ValueWord},
    {"binary", ValueWord | BinaryWord},
    {"bin", ValueWord | BinaryWord},
    {"id", Qualifier | IdWord},
    {"no", Qualifier},
    {"nr", Qualifier},
    {"number", Qualifier},
    {"n°", Qualifier},
    {"numéro", Qualifier},
    {"décimal", DecimalWord},
    {"key", KeyWord},
    {"received", ReceivedWord},
    {"em", EmWord},
    {"em410x", EmWord},
    {"em4100", EmWord},
    {"em4102", EmWord},
    {"em4x", EmWord},
    {"410x", EmWord},
    {"hid", HidWord},
    {"indala", IndalaWord},
};

constexpr std::size_t LongestKnownWord = 10;

// The known words by their first letter, so that a word is compared with
// the few that start as it does: most words of a line start otherwise.
struct WordsByFirstLetter {
    static constexpr std::size_t Most = 8;
    std::uint8_t index[256][Most]{};
    std::uint8_t count[256]{};
    // The lengths of the words of each first letter, a bit for each.
    std::uint16_t sizes[256]{};

    constexpr WordsByFirstLetter() {
        for (std::size_t i = 0; i < std::size(KnownWords); ++i) {
            const auto first = static_cast<unsigned char>(KnownWords[i].word[0]);
            const auto size = static_cast<std::uint16_t>(1u << KnownWords[i].word.size());
            index[first][count[first]++] = static_cast<std::uint8_t>(i);
            sizes[first] |= size;
            if (first >= 'a' && first <= 'z') {
                const auto upper = static_cast<unsigned char>(first - 'a' + 'A');
                index[upper][count[upper]++] = static_cast<std::uint8_t>(i);
                sizes[upper] |= size;
            }
        }
    }
};

inline constexpr WordsByFirstLetter ByFirstLetter;

// Inlined in both readers of a line: a call would cost more than most looks.
[[gnu::always_inline]] inline unsigned KindOfWord(std::string_view word) {
    if (word.empty() || word.size() > LongestKnownWord) {
        return 0;
    }
    const auto first = static_cast<unsigned char>(word[0]);
    if (((ByFirstLetter.sizes[first] >> word.size()) & 1) == 0) {
        return 0;
    }
    for (std::size_t i = 0; i < ByFirstLetter.count[first]; ++i) {
        const KnownWord& known = KnownWords[ByFirstLetter.index[first][i]];
        if (known.word.size() == word.size() && Same(word, known.word)) {
            return known.kind;
        }
    }
    return 0;
}

// A plain loop: given to an algorithm, IsHexDigit is called for each digit.
bool AllHex(std::string_view text) {
    for (const char c : text) {
        if (!IsHexDigit(c)) {
            return false;
        }
    }
    return !text.empty();
}

bool HasLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return !IsDigit(c); });
}

// 1 to 64 written as a count, in one or two digits.
[[gnu::always_inline]] inline std::int32_t SmallNumber(std::string_view text) {
    if (text.empty() || text.size() > 2 || !IsDigit(text[0]) || !IsDigit(text.back())) {
        return 0;
    }
    const std::int32_t value =
        text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    return value <= decoding::WidestFrameLength ? value : 0;
}

// "26-bit", "26bit", "26-bits", "26bits", "W26".
[[gnu::always_inline]] inline std::int32_t LengthOfWord(std::string_view word) {
    if (word.size() >= 2 && (word[0] == 'W' || word[0] == 'w') && IsDigit(word[1])) {
        return SmallNumber(word.substr(1));
    }
    std::size_t digits = 0;
    while (digits < word.size() && IsDigit(word[digits])) {
        ++digits;
    }
    if (digits == 0 || digits > 2) {
        return 0;
    }
    std::string_view unit = word.substr(digits);
    if (unit.starts_with('-')) {
        unit.remove_prefix(1);
    }
    return (Same(unit, "bit") || Same(unit, "bits")) ? SmallNumber(word.substr(0, digits)) : 0;
}

std::string_view WithoutHexPrefix(std::string_view text) {
    return HasHexPrefix(text) ? text.substr(2) : text;
}

// Serial 125 kHz readers send an EM4100 ID's five bytes and a check byte,
// their exclusive or.
bool EmCheckByteFits(std::uint64_t all) {
    std::uint64_t check = 0;
    for (int byte = 1; byte <= 5; ++byte) {
        check ^= (all >> (8 * byte)) & 0xFF;
    }
    return check == (all & 0xFF);
}

// "2F623AE:26": the value, then its length; 0 when the word is not so written.
std::int32_t LengthAfterValue(std::string_view word, std::string_view& digits) {
    // The length is one or two digits: the last colon is one of the last
    // three characters.
    const std::size_t size = word.size();
    const std::size_t colon = size >= 2 && word[size - 2] == ':'   ? size - 2
                              : size >= 3 && word[size - 3] == ':' ? size - 3
                                                                   : 0;
    if (colon < 3) {
        return 0;
    }
    const std::int32_t n = SmallNumber(word.substr(colon + 1));
    if (n == 0) {
        return 0;
    }
    digits = word.substr(HasHexPrefix(word) ? 2 : 0, colon - (HasHexPrefix(word) ? 2 : 0));
    const auto width = static_cast<std::size_t>((n + 3) / 4);
    if (n == 0 || !AllHex(digits) || digits.size() > width || digits.size() + 2 < width) {
        return 0;
    }
    return n;
}

// The words of a token between separators, each given to `word` with
// whether it is a label glued to its value ("HEX:2F623AE", "card:2F623AE");
// the colons around a token and the full stop or ! after it are not part of
// it. Stops at the first word for which `word` returns true, and says so.
template <typename OnWord> bool WordsOfToken(std::string_view token, OnWord&& word) {
    while (!token.empty() && token.front() == ':') {
        token.remove_prefix(1);
    }
    while (!token.empty() && (token.back() == ':' || token.back() == '.' || token.back() == '!')) {
        token.remove_suffix(1);
    }
    if (token.empty()) {
        return false;
    }
    // Words are short: a plain loop finds the colon sooner than a call.
    std::size_t colon = std::string_view::npos;
    if (!IsDigit(token[0])) {
        for (std::size_t at = 1; at < token.size(); ++at) {
            if (token[at] == ':') {
                colon = at;
                break;
            }
        }
    }
    if (colon != std::string_view::npos && colon > 0 && colon + 1 < token.size() &&
        std::all_of(token.begin(), token.begin() + static_cast<std::ptrdiff_t>(colon),
                    [](char c) { return !IsDigit(c) && c != ':'; }) &&
        !AllHex(token.substr(0, colon))) {
        return word(token.substr(0, colon), true) || word(token.substr(colon + 1), false);
    }
    return word(token, false);
}

// What a word's first character allows it to be: a known word, a length
// (26-bit, W26), a value, a converter's RR frame. Most words of a log line
// start with a letter no known word starts with.
enum WordStart : unsigned char {
    MayBeKnown = 1,
    MayBeLength = 2,
    MayBeValue = 4,
    MayBeConverter = 8,
};

struct WordStarts {
    unsigned char of[256]{};

    constexpr WordStarts() {
        for (const KnownWord& known : KnownWords) {
            const auto first = static_cast<unsigned char>(known.word[0]);
            of[first] |= MayBeKnown;
            if (first >= 'a' && first <= 'z') {
                of[first - 'a' + 'A'] |= MayBeKnown;
            }
        }
        for (int c = 0; c < 256; ++c) {
            if (IsHexDigit(static_cast<char>(c))) {
                of[c] |= MayBeValue;
            }
            if (IsDigit(static_cast<char>(c))) {
                of[c] |= MayBeLength;
            }
        }
        of[static_cast<unsigned char>('w')] |= MayBeLength;
        of[static_cast<unsigned char>('W')] |= MayBeLength;
        of[static_cast<unsigned char>('r')] |= MayBeConverter;
        of[static_cast<unsigned char>('R')] |= MayBeConverter;
    }
};

inline constexpr WordStarts Starts;

// Whether a word, alone, may start what the whole reading of a line finds:
// a known word, a length, or a value written so that no word needs to name
// it (2F623AE:26, RR0026…, the eight hex digits of a T5577 block, an air
// frame's sixteen or twenty-four).
bool MayStartAReading(std::string_view word) {
    const unsigned start = Starts.of[static_cast<unsigned char>(word[0])];
    if (start == 0) {
        return false;
    }
    const std::size_t size = word.size();
    if ((start & MayBeKnown) != 0 && size <= LongestKnownWord && KindOfWord(word) != 0) {
        return true;
    }
    // W26, or one or two digits before bit, bits, -bit or -bits.
    if ((start & MayBeLength) != 0 && (IsDigit(word[0]) ? size >= 4 && size <= 7 : size <= 3) &&
        LengthOfWord(word) != 0) {
        return true;
    }
    if ((start & MayBeConverter) != 0) {
        return size >= 8 && Lower(word[1]) == 'r';
    }
    if ((start & MayBeValue) == 0) {
        return false;
    }
    // A length after the value's last colon: one or two digits.
    std::string_view digits;
    if (size >= 5 && (word[size - 2] == ':' || word[size - 3] == ':') &&
        LengthAfterValue(word, digits) != 0) {
        return true;
    }
    const std::size_t prefix = HasHexPrefix(word) ? 2 : 0;
    const std::size_t count = size - prefix;
    return (count == 8 || count == 16 || count == 24) && AllHex(word.substr(prefix));
}

// One look at a character: whether it ends a tool's word, and whether only
// the whole reading can say what follows it: STX (a serial converter's
// frame), '=' (len=34, a keyboard wedge's 26=2F623AE) and the first byte of
// a non-breaking space.
enum QuickLook : unsigned char {
    EndsToolWord = 1,
    NeedsWholeReading = 2,
};

struct QuickLooks {
    unsigned char of[256]{};

    constexpr QuickLooks() {
        for (int c = 0; c < 256; ++c) {
            of[c] = Separates.of[c] ? EndsToolWord : 0;
        }
        for (const char c : std::string_view("=\x02\xC2")) {
            of[static_cast<unsigned char>(c)] = EndsToolWord | NeedsWholeReading;
        }
    }
};

inline constexpr QuickLooks Quick;

struct QuickVerdict {
    bool mayTell = false;
    std::size_t words = 0;
};

// Whether a line may be a tool's: most log lines have no word that tools
// print before a read, and no value written so that none is needed; they
// are told apart with one look at each character and a few at each word,
// before any word is read for what it says.
QuickVerdict LookAtLine(std::string_view line) {
    QuickVerdict verdict;
    const auto* next = reinterpret_cast<const unsigned char*>(line.data());
    const auto* const end = next + line.size();
    while (next != end) {
        unsigned char look = 0;
        while (next != end && ((look = Quick.of[*next]) & EndsToolWord) != 0) {
            if ((look & NeedsWholeReading) != 0) {
                verdict.mayTell = true;
                return verdict;
            }
            ++next;
        }
        const auto* const start = next;
        while (next != end && (Quick.of[*next] & EndsToolWord) == 0) {
            ++next;
        }
        if (next == start) {
            continue;
        }
        const std::string_view token(reinterpret_cast<const char*>(start),
                                     static_cast<std::size_t>(next - start));
        if (WordsOfToken(token, [&](std::string_view word, bool) {
                ++verdict.words;
                return MayStartAReading(word);
            })) {
            verdict.mayTell = true;
            return verdict;
        }
    }
    return verdict;
}

enum class ValueKind { None, DataDecimal, DataHex, Hex, Bits, Key };

struct Candidate {
    ValueKind kind = ValueKind::None;
    std::string_view text;       // as written, for the output
    std::string_view digits;     // without a prefix
    std::int32_t ownLength = 0;  // a length written with the value itself
    std::int32_t rightShift = 0; // bits of padding after a left-justified frame
    bool provisional = false;    // digits alone, which a later value replaces
};

// The walk over a line's words, gathering what it states.
class ToolScan {
public:
    explicit ToolScan(std::string_view line) : line_(line) {}

    void Run() {
        std::size_t at = 0;
        while (at < line_.size()) {
            bool framed = false;
            while (at < line_.size() && IsSeparator(at)) {
                framed = framed || line_[at] == '\x02';
                at += SeparatorSize(at);
            }
            const std::size_t start = at;
            // A comment after a read: "26:2F623AE   # porte du hall".
            if (start > 0 && start < line_.size() && line_[start] == '#' &&
                IsBlank(line_[start - 1])) {
                return;
            }
            while (at < line_.size() && !IsSeparator(at)) {
                ++at;
                // Most characters end no word: one look tells.
                while (at < line_.size() &&
                       (Quick.of[static_cast<unsigned char>(line_[at])] & EndsToolWord) == 0) {
                    ++at;
                }
            }
            if (at > start) {
                const bool equals = at < line_.size() && line_[at] == '=';
                framed_ = framed;
                Token(line_.substr(start, at - start), equals);
            }
        }
    }

    std::int32_t length = 0;
    Candidate value;
    Candidate decimal;
    OtherCardData other;
    bool namedEm = false;
    bool namedHid = false;
    bool namedIndala = false;
    std::size_t words = 0;

private:
    bool IsSeparator(std::size_t at) const {
        const auto c = static_cast<unsigned char>(line_[at]);
        return Separates.of[c] || (c == 0xC2 && at + 1 < line_.size() &&
                                   static_cast<unsigned char>(line_[at + 1]) == 0xA0);
    }
    std::size_t SeparatorSize(std::size_t at) const {
        return static_cast<unsigned char>(line_[at]) == 0xC2 ? 2 : 1;
    }

    void Token(std::string_view word, bool beforeEquals) {
        WordsOfToken(word, [&](std::string_view part, bool label) {
            Word(part, !label && beforeEquals);
            return false;
        });
    }

    void Word(std::string_view word, bool beforeEquals) {
        ++words;
        kind_ = KindOfWord(word);
        namedEm = namedEm || (kind_ & EmWord) != 0;
        namedHid = namedHid || (kind_ & HidWord) != 0;
        namedIndala = namedIndala || (kind_ & IndalaWord) != 0;
        StatesLength(word);
        if (other.kind == OtherDataKind::None) {
            Values(word);
        }
        earlier_ = previous_;
        earlierKind_ = previousKind_;
        previous_ = word;
        previousKind_ = kind_;
        previousBeforeEquals_ = beforeEquals;
    }

    bool Previous(unsigned kind) const { return (previousKind_ & kind) != 0; }
    bool Earlier(unsigned kind) const { return (earlierKind_ & kind) != 0; }

    void StatesLength(std::string_view word) {
        if (length != 0) {
            return;
        }
        if (const std::int32_t n = LengthOfWord(word); n != 0) {
            length = n;
        } else if (Previous(LengthWord) && SmallNumber(word) != 0) {
            length = SmallNumber(word);
        } else if (Previous(LengthWord) && HexSuffixed(word)) {
            // Tasmota in hex: "Size":1Ah.
            const std::uint64_t n = ParseHexDigits(word.substr(0, word.size() - 1)).value;
            length = n <= static_cast<std::uint64_t>(decoding::WidestFrameLength)
                         ? static_cast<std::int32_t>(n)
                         : 0;
        } else if ((kind_ & BitWord) != 0 && SmallNumber(previous_) != 0) {
            length = SmallNumber(previous_);
            // "raw 34 bits, value 200a9dfea": the count was no value.
            if (value.text.data() == previous_.data()) {
                value = {};
            }
        }
    }

    bool NamesValue() const {
        return Previous(ValueWord) || (Previous(Qualifier) && Earlier(ValueWord));
    }

    void Values(std::string_view word) {
        // Values start with a hex digit, or RR for a converter's frame.
        if (!IsHexDigit(word[0]) && Lower(word[0]) != 'r') {
            return;
        }
        const std::string_view digits = WithoutHexPrefix(word);
        if (Uid(word) || AirBlocks(word)) {
            return;
        }
        if (OtherShape(word, digits)) {
            return;
        }
        if (value.kind != ValueKind::None && decimal.kind != ValueKind::None) {
            return;
        }
        if (decimal.kind == ValueKind::None && AllDigitsWord(word) && Previous(DecimalWord)) {
            decimal = {ValueKind::DataDecimal, word, word};
            return;
        }
        // ESPHome's keys: "received key 10", 10 and 11 for * and #.
        if (decimal.kind == ValueKind::None && Previous(KeyWord) && Earlier(ReceivedWord) &&
            AllDigitsWord(word) && word.size() <= 2) {
            decimal = {ValueKind::Key, word, word};
            return;
        }
        // Digits alone after a value's word may be hex, or a count: a later
        // value with a letter or 0x says more ("[RAW:131]: … value 200a9dfea").
        if (value.kind != ValueKind::None && !ProvisionalValue()) {
            return;
        }
        // Tasmota's UID in hex: "7B11D7h", the data bits.
        if (Previous(UidWord) && HexSuffixed(word)) {
            value = {ValueKind::DataHex, word, word.substr(0, word.size() - 1)};
            return;
        }
        // Serial converters frame the read between STX and ETX.
        if (framed_ && value.kind == ValueKind::None && AllHex(digits)) {
            value = {ValueKind::Hex, word, digits};
            return;
        }
        if (NamesValue()) {
            if (OnlyBitsWord(word) && Previous(BinaryWord)) {
                value = {ValueKind::Bits, word, HasBitsPrefix(word) ? word.substr(2) : word};
            } else if (AllHex(digits)) {
                const bool digitsAlone = !HasLetter(digits) && !HasHexPrefix(word);
                if (value.kind == ValueKind::None || !digitsAlone) {
                    value = {ValueKind::Hex, word, digits};
                    value.provisional = digitsAlone;
                }
                return;
            }
        }
        // A value with its length (2F623AE:26), after a word or none.
        if (value.kind != ValueKind::None && !ProvisionalValue()) {
            return;
        }
        if (LengthFirst(word) || LengthAfter(word) || Converter(word)) {
            return;
        }
    }

    bool ProvisionalValue() const { return value.provisional; }

    // Hex with an 'h' after it.
    static bool HexSuffixed(std::string_view word) {
        return word.size() > 1 && (word.back() == 'h' || word.back() == 'H') &&
               AllHex(word.substr(0, word.size() - 1));
    }

    static bool AllDigitsWord(std::string_view word) {
        return !word.empty() && decoding::AllDigits(word);
    }
    static bool OnlyBitsWord(std::string_view word) {
        const std::string_view bits = HasBitsPrefix(word) ? word.substr(2) : word;
        return !bits.empty() && OnlyBits(bits);
    }

    // A keyboard wedge's "26=2F623AE".
    bool LengthFirst(std::string_view word) {
        const std::int32_t n = previousBeforeEquals_ ? SmallNumber(previous_) : 0;
        if (n == 0 || !AllHex(word) || word.size() != static_cast<std::size_t>((n + 3) / 4)) {
            return false;
        }
        value = {ValueKind::Hex, word, word, n};
        return true;
    }

    bool LengthAfter(std::string_view word) {
        std::string_view digits;
        const std::int32_t n = LengthAfterValue(word, digits);
        if (n == 0) {
            return false;
        }
        value = {ValueKind::Hex, word, digits, n};
        return true;
    }

    // A converter's "RR0026BD88EB80": RR, the count of bits in four digits,
    // then the frame left-justified in whole bytes.
    bool Converter(std::string_view word) {
        if (word.size() < 8 || (word[0] != 'R' && word[0] != 'r') || Lower(word[1]) != 'r' ||
            !decoding::AllDigits(word.substr(2, 4))) {
            return false;
        }
        std::uint64_t n = 0;
        ParseDecimal(word.substr(2, 4), n);
        const std::string_view digits = word.substr(6);
        const std::size_t bytes = (n + 7) / 8;
        if (n == 0 || n > static_cast<std::uint64_t>(decoding::WidestFrameLength) ||
            digits.size() != 2 * bytes || !AllHex(digits)) {
            return false;
        }
        value = {ValueKind::Hex, word, digits, static_cast<std::int32_t>(n),
                 static_cast<std::int32_t>(8 * bytes - n)};
        return true;
    }

    // A 13.56 MHz UID after "UID": in one word of 8 or 14 hex digits with a
    // letter, or as bytes apart ("04 A2 2B 1A").
    bool Uid(std::string_view word) {
        if (gathering_) {
            if (word.size() == 2 && AllHex(word) && other.bytes < 7) {
                AddUidByte(word);
                return true;
            }
            gathering_ = false;
            EndUid();
            return false;
        }
        if (!Previous(UidWord) || other.kind != OtherDataKind::None) {
            return false;
        }
        const std::string_view digits = WithoutHexPrefix(word);
        if ((digits.size() == 8 || digits.size() == 14) && AllHex(digits) && HasLetter(digits)) {
            other = {OtherDataKind::Uid1356, word, ParseHexDigits(digits).value,
                     static_cast<std::int32_t>(digits.size() / 2)};
            return true;
        }
        if (word.size() == 2 && AllHex(word)) {
            gathering_ = true;
            uidStart_ = word.data();
            other.bytes = 0;
            other.value = 0;
            AddUidByte(word);
            return true;
        }
        return false;
    }

    void AddUidByte(std::string_view word) {
        other.value = (other.value << 8) | ParseHexDigits(word).value;
        ++other.bytes;
        uidEnd_ = word.data() + word.size();
    }

public:
    void EndUid() {
        if (!gathering_ && uidStart_ == nullptr) {
            return;
        }
        gathering_ = false;
        if (other.bytes == 4 || other.bytes == 7) {
            other.kind = OtherDataKind::Uid1356;
            other.text = std::string_view(uidStart_, static_cast<std::size_t>(uidEnd_ - uidStart_));
        } else {
            other = {};
        }
        uidStart_ = nullptr;
    }

    // The T5577 blocks a HID Prox card is written in: three words of eight
    // hex digits, the first from 1D, as Proxmark3 prints them
    // ("lf t55xx wr b 1 d 1D555955").
    bool AirBlocks(std::string_view word) {
        if (word.size() != BlockDigits || !AllHex(word)) {
            blocks_ = 0;
            return false;
        }
        if (blocks_ == 0 && (HexDigitValue(word[0]) != 1 || HexDigitValue(word[1]) != 0xD)) {
            return false;
        }
        if (blocks_ == 0) {
            blocksStart_ = word.data();
        }
        std::copy(word.begin(), word.end(), airDigits_ + BlockDigits * blocks_);
        if (++blocks_ < 3) {
            return true;
        }
        blocks_ = 0;
        std::uint64_t hid = 0;
        if (!HidProxAirFrame(std::string_view(airDigits_, 3 * BlockDigits), hid)) {
            return false;
        }
        other = {OtherDataKind::HidProx,
                 std::string_view(blocksStart_, static_cast<std::size_t>(word.data() + word.size() -
                                                                         blocksStart_)),
                 hid, 0};
        return true;
    }

private:
    static constexpr std::size_t BlockDigits = 8;
    char airDigits_[3 * BlockDigits]{};
    std::size_t blocks_ = 0;
    const char* blocksStart_ = nullptr;

    // Data of another kind, by what the line names and by its shape.
    bool OtherShape(std::string_view word, std::string_view digits) {
        if ((digits.size() != 10 && digits.size() != 12 && digits.size() != 16 &&
             digits.size() != 24 && digits.size() != 56) ||
            !AllHex(digits)) {
            return false;
        }
        // Indala's long frames, 224 bits: a 1 and 29 zeros first.
        if (digits.size() == 56) {
            if (!digits.starts_with("8000000") || !namedIndala) {
                return false;
            }
            other = {OtherDataKind::Indala, word, 0, 0};
            return true;
        }
        // Serial 125 kHz readers print the EM4100 ID and a check byte, the
        // exclusive or of its five bytes: 01001293D858.
        if (digits.size() == 12) {
            const std::uint64_t all = ParseHexDigits(digits).value;
            if ((!namedEm && !framed_) || !EmCheckByteFits(all)) {
                return false;
            }
            other = {OtherDataKind::Em4100, word.substr(0, word.size() - 2), all >> 8, 0};
            return true;
        }
        std::uint64_t hid = 0;
        if (HidProxAirFrame(digits, hid)) {
            other = {OtherDataKind::HidProx, word, hid, 0};
            return true;
        }
        if (digits.size() == 24) {
            return false;
        }
        // An EM4100 ID after EM, or after ID or UID on a line that does not
        // name HID (whose tools print "HID Prox TAG ID: 2006ec1258").
        const bool afterId = Previous(IdWord);
        const bool em = namedEm || (afterId && !namedHid && !Earlier(ValueWord));
        const OtherDataKind kind =
            KindOfHexData(digits, ParseHexDigits(digits).value, em, namedIndala);
        if (kind == OtherDataKind::None) {
            return false;
        }
        other = {kind, word, ParseHexDigits(digits).value, 0};
        return true;
    }

    std::string_view line_;
    std::string_view previous_;
    std::string_view earlier_;
    unsigned kind_ = 0;
    unsigned previousKind_ = 0;
    unsigned earlierKind_ = 0;
    bool previousBeforeEquals_ = false;
    bool framed_ = false; // the word follows an STX
    bool gathering_ = false;
    const char* uidStart_ = nullptr;
    const char* uidEnd_ = nullptr;
};

// The frame of `length` bits a hex value stands for: the value itself, or
// the frame under a reader tool's header whose sentinel says that length.
bool FrameAtLength(std::uint64_t value, std::int32_t length, decoding::Frame& frame) {
    if (value <= decoding::LowBits(length)) {
        frame = {length, value};
        return true;
    }
    const auto sentinel = static_cast<std::int32_t>(std::bit_width(value)) - 1;
    if (value >> 37 == 1 && length < 37 &&
        std::bit_width(value & decoding::LowBits(37)) - 1 == static_cast<unsigned>(length)) {
        frame = {length, value & decoding::LowBits(length)};
        return true;
    }
    // Longer frames: a start bit at bit N.
    if (sentinel == length) {
        frame = {length, value & decoding::LowBits(length)};
        return true;
    }
    return false;
}

// The data bits of a frame of `length` bits, its standard parity computed:
// the parity bits that check wrong with zeros in their place are set.
bool DataFrame(const decoding::FormatCatalogue& catalogue, std::int32_t length, std::uint64_t data,
               decoding::Frame& frame) {
    if (length < 3 || data > decoding::LowBits(length - 2)) {
        return false;
    }
    frame = {length, data << 1};
    const decoding::ParityVerdict verdict = catalogue.Standard().Check(frame);
    for (std::size_t i = 0; i < verdict.wrongCount; ++i) {
        frame.bits ^= std::uint64_t{1} << (length - verdict.wrongBits[i]);
    }
    return true;
}

// A keypad's key as 4 bits, or in 8 with its complement above.
decoding::Frame KeyFrame(std::int32_t length, std::uint64_t key) {
    return length == 8 ? decoding::Frame{8, ((~key & 0xF) << 4) | key} : decoding::Frame{4, key};
}

bool ReadDecimal(const ToolScan& scan, const ReadSettings& settings, CardRead& read) {
    std::uint64_t number = 0;
    if (!ParseDecimal(scan.decimal.digits, number)) {
        return false;
    }
    if (scan.decimal.kind == ValueKind::Key) {
        if (number > 11) {
            return false;
        }
        read.frame = KeyFrame(4, number);
        read.form = ReadForm::Hex;
        return true;
    }
    if ((scan.length == 4 || scan.length == 8) && number <= 0xF) {
        read.frame = KeyFrame(scan.length, number);
        read.form = ReadForm::Hex;
        return true;
    }
    if (scan.length == 0 || !DataFrame(*settings.catalogue, scan.length, number, read.frame)) {
        return false;
    }
    read.form = ReadForm::Decimal;
    read.parityComputed = true;
    return true;
}

bool ReadValue(const ToolScan& scan, const ReadSettings& settings, CardRead& read) {
    const Candidate& value = scan.value;
    const std::int32_t length = value.ownLength != 0 ? value.ownLength : scan.length;
    if (value.kind == ValueKind::Bits) {
        if (value.digits.size() > static_cast<std::size_t>(decoding::WidestFrameLength)) {
            return false;
        }
        std::uint64_t bits = 0;
        for (const char c : value.digits) {
            bits = (bits << 1) | static_cast<std::uint64_t>(c - '0');
        }
        const auto written = static_cast<std::int32_t>(value.digits.size());
        read.form = ReadForm::Bits;
        return FrameAtLength(bits, length != 0 ? length : written, read.frame);
    }
    const HexValue hex = ParseHexDigits(value.digits);
    if (!hex.valid || hex.tooWide) {
        return false;
    }
    if (value.kind == ValueKind::DataHex) {
        if (length == 0 || !DataFrame(*settings.catalogue, length, hex.value, read.frame)) {
            return false;
        }
        read.form = ReadForm::Decimal;
        read.parityComputed = true;
        return true;
    }
    if (length != 0) {
        read.form = ReadForm::Hex;
        return FrameAtLength(hex.value >> value.rightShift, length, read.frame) &&
               (hex.value & decoding::LowBits(value.rightShift)) == 0;
    }
    // No length: as bare hex is read, every length tried. Digits alone are
    // no hex without a length, and log search judges its own words.
    if (!HasLetter(value.digits) && !HasHexPrefix(value.text)) {
        return false;
    }
    return !settings.searchLines && forms::ParseBareHex(value.text, *settings.catalogue, read, {});
}

bool ReadOther(const OtherCardData& other, const ReadSettings& settings, CardRead& read) {
    read.other = other;
    bool computed = false;
    WiegandFramesOf(other, *settings.catalogue, read.frame, read.others, computed);
    if (other.kind == OtherDataKind::HidProx) {
        // The air frame's 44 bits are the frame as reader tools print it:
        // under a header bit 37 and a sentinel bit, a frame of up to 36
        // bits; without them, a 37-bit frame.
        const std::uint64_t below = other.value & decoding::LowBits(37);
        const auto sentinel = static_cast<std::int32_t>(std::bit_width(below)) - 1;
        if ((other.value >> 37) == 0) {
            read.frame = {37, other.value};
        } else if ((other.value >> 37) == 1 && sentinel >= 1) {
            read.frame = {sentinel, below & decoding::LowBits(sentinel)};
        } else {
            return false;
        }
    }
    read.parityComputed = computed;
    read.form = computed ? ReadForm::Decimal : ReadForm::Hex;
    return true;
}

// A keypad's key alone, as 8 bits in two hex digits: A5, its complement
// above it, which a number seldom has.
bool KeyAlone(std::string_view line, const ReadSettings& settings, CardRead& read) {
    if (settings.searchLines || line.size() != 2 || !AllHex(line)) {
        return false;
    }
    const std::uint64_t key = ParseHexDigits(line).value;
    if ((key >> 4) != (~key & 0xF)) {
        return false;
    }
    read.input = line;
    read.form = ReadForm::Hex;
    read.frame = {8, key};
    return true;
}

// Ten hex digits alone, not under a reader tool's header, or twelve whose
// last byte checks the five before, may be an EM4100 ID as well as a frame: the frames as bare hex
// reads them, then what Wiegand readers send for the ID, every one possible at most.
bool MaybeEm(std::string_view line, const ReadSettings& settings, CardRead& read) {
    const std::string_view digits = WithoutHexPrefix(line);
    if (settings.searchLines || (digits.size() != 10 && digits.size() != 12) || !AllHex(digits)) {
        return false;
    }
    std::uint64_t value = ParseHexDigits(digits).value;
    if (digits.size() == 12) {
        // With the check byte of serial readers, which a frame matches one
        // time in 256.
        if (!EmCheckByteFits(value)) {
            return false;
        }
        value >>= 8;
    } else if ((value >> 37) == 1) {
        return false;
    }
    const OtherCardData em{OtherDataKind::Em4100, line, value, 0, true};
    decoding::Frame frame;
    FrameCandidates emFrames;
    bool computed = false;
    WiegandFramesOf(em, *settings.catalogue, frame, emFrames, computed);
    if (!forms::ParseBareHex(line, *settings.catalogue, read, {})) {
        read.Reset();
        read.frame = frame;
        read.form = ReadForm::Hex;
    } else {
        read.others.Add(frame);
    }
    for (const decoding::Frame& other : emFrames.Frames()) {
        read.others.Add(other);
    }
    read.input = line;
    read.other = em;
    return true;
}

// Sixteen hex digits alone with an air frame's preamble may still be a frame
// (a frame matches the ioProx preamble one time in 2^24): the frames bare hex
// reads come first, then what the air frame gives, every one possible.
void FramesFirst(std::string_view line, const ReadSettings& settings, CardRead& read) {
    CardRead bare;
    if (!forms::ParseBareHex(line, *settings.catalogue, bare, {})) {
        return;
    }
    const decoding::Frame fromData = read.frame;
    const FrameCandidates moreFromData = read.others;
    read.frame = bare.frame;
    read.others = bare.others;
    read.form = bare.form;
    read.parityComputed = false;
    read.others.Add(fromData);
    for (const decoding::Frame& frame : moreFromData.Frames()) {
        read.others.Add(frame);
    }
    read.other.onlyMaybe = true;
}

// A single word of ten digits: a keyboard reader's decimal, the data bits of
// a 26-bit frame when they fit in 24 bits, else of a 34-bit one.
bool TenDigits(std::string_view line, const ReadSettings& settings, CardRead& read) {
    std::uint64_t number = 0;
    if (settings.searchLines || settings.decimal || line.size() != 10 ||
        !ParseDecimal(line, number) || number > 0xFFFFFFFF) {
        return false;
    }
    read.input = line;
    read.form = ReadForm::Decimal;
    read.parityComputed = true;
    return DataFrame(*settings.catalogue, number <= 0xFFFFFF ? 26 : 34, number, read.frame);
}

// A card's 3+5 number typed as the card prints it, "123,04567": the code
// site and the card number apart, read as --decimal 3+5 reads them joined.
bool PrintedThreePlusFive(std::string_view line, const ReadSettings& settings, CardRead& read) {
    if (settings.searchLines || settings.decimal || line.size() != 9 || line[3] != ',' ||
        !decoding::AllDigits(line.substr(0, 3)) || !decoding::AllDigits(line.substr(4))) {
        return false;
    }
    char joined[8];
    std::copy(line.begin(), line.begin() + 3, joined);
    std::copy(line.begin() + 4, line.end(), joined + 3);
    read.Reset();
    if (!forms::ParseDecimalRead(std::string_view(joined, sizeof joined), {0, true},
                                 *settings.catalogue, read, {})) {
        read.Reset();
        return false;
    }
    read.input = line;
    return true;
}

// Six hex digits alone, as serial converters send the 24 data bits of a
// 26-bit read (with a carriage return): where no frame of 21 to 24 bits
// reads them, the 26-bit frame of these data bits, its parity computed.
bool SixHexDigits(std::string_view line, const ReadSettings& settings, CardRead& read) {
    if (settings.searchLines || line.size() != 6 || !AllHex(line) || !HasLetter(line)) {
        return false;
    }
    read.Reset();
    if (forms::ParseBareHex(line, *settings.catalogue, read, {})) {
        read.input = line;
        return true;
    }
    read.Reset();
    read.input = line;
    read.form = ReadForm::Decimal;
    read.parityComputed = true;
    return DataFrame(*settings.catalogue, 26, ParseHexDigits(line).value, read.frame);
}

void SetContext(std::string_view line, std::string_view value, CardRead& read) {
    const auto start = static_cast<std::size_t>(value.data() - line.data());
    read.input = value;
    read.contextBefore = decoding::Trimmed(line.substr(0, start));
    read.contextAfter = decoding::Trimmed(line.substr(start + value.size()));
}

} // namespace

ToolLineReading ReadToolLine(std::string_view line, const ReadSettings& settings, CardRead& read) {
    if (PrintedThreePlusFive(line, settings, read) || SixHexDigits(line, settings, read)) {
        return {true, 0};
    }
    // A line that no tool's reading can tell anything of, unless it is one
    // word (a key, ten digits, an EM ID alone).
    if (const QuickVerdict quick = LookAtLine(line);
        !quick.mayTell && (settings.searchLines || quick.words != 1)) {
        read.Reset();
        return {};
    }
    ToolScan scan(line);
    scan.Run();
    scan.EndUid();
    ToolLineReading reading;
    reading.statedLength = scan.length;
    read.Reset();
    if (scan.words == 1 && (TenDigits(line, settings, read) || KeyAlone(line, settings, read) ||
                            MaybeEm(line, settings, read))) {
        reading.read = true;
        return reading;
    }
    std::string_view text;
    if (scan.other.kind != OtherDataKind::None) {
        reading.read = ReadOther(scan.other, settings, read);
        text = scan.other.text;
        if (reading.read && scan.words == 1) {
            FramesFirst(line, settings, read);
        }
    } else if (scan.decimal.kind != ValueKind::None && ReadDecimal(scan, settings, read)) {
        reading.read = true;
        text = scan.decimal.text;
    } else if (scan.value.kind != ValueKind::None) {
        read.Reset();
        reading.read = ReadValue(scan, settings, read);
        text = scan.value.text;
    }
    if (reading.read) {
        SetContext(line, text, read);
    } else {
        read.Reset();
    }
    return reading;
}

void HoldToStatedLength(std::int32_t length, CardRead& read) {
    if (read.frame.length == length) {
        read.others.Clear();
        return;
    }
    for (const decoding::Frame& frame : read.others.Frames()) {
        if (frame.length == length) {
            read.frame = frame;
            read.others.Clear();
            return;
        }
    }
    if ((read.form == ReadForm::BareHex || read.form == ReadForm::ReaderHex) &&
        FrameAtLength(read.frame.bits, length, read.frame)) {
        read.form = ReadForm::Hex;
        read.others.Clear();
    }
}

} // namespace twdecode
