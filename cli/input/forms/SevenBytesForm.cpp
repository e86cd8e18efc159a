#include "input/forms/SevenBytesForm.h"

#include "input/forms/Numbers.h"
#include "text/Utf8Text.h"

namespace twdecode::forms {

namespace {

constexpr bool IsPunctuationSeparator(char c) {
    return c == '.' || c == ',';
}

constexpr bool IsSeparator(char c) {
    return (ClassOf(c) & ByteSeparator) != 0;
}

// Splits at each separator: blanks, or one full stop or comma with blanks
// around it. Two full stops in a row leave an empty field between them.
// Returns how many fields there are; the first seven are stored.
std::size_t SplitFields(std::string_view text, std::string_view (&fields)[7]) {
    std::size_t count = 0;
    std::size_t at = 0;
    for (;;) {
        const std::size_t start = at;
        while (at < text.size() && !IsSeparator(text[at])) {
            ++at;
        }
        if (count < 7) {
            fields[count] = text.substr(start, at - start);
        }
        ++count;
        if (at == text.size()) {
            return count;
        }
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
        if (at < text.size() && IsPunctuationSeparator(text[at])) {
            ++at;
            while (at < text.size() && IsBlank(text[at])) {
                ++at;
            }
        }
        if (at == text.size()) {
            if (count < 7) {
                fields[count] = {};
            }
            return count + 1;
        }
    }
}

// The first field as split, for the message on its length.
std::string_view FirstField(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && !IsSeparator(text[at])) {
        ++at;
    }
    return text.substr(0, at);
}

bool ParseByte(std::string_view field, std::size_t index, std::uint8_t& byte, FaultText fault) {
    const auto number = [index] { return "octet " + std::to_string(index + 1) + " : "; };
    std::uint64_t value = 0;
    if (field.empty()) {
        return fault.Refuse([&] { return number() + "vide"; });
    }
    if (!ParseDecimal(field, value)) {
        return fault.Refuse(
            [&] { return number() + QuotedInput(field) + " n'est pas un nombre décimal"; });
    }
    if (value > 255) {
        return fault.Refuse([&] { return number() + std::string(field) + " dépasse 255"; });
    }
    byte = static_cast<std::uint8_t>(value);
    return true;
}

// The usual writing, seven numbers of one to three digits each, one full
// stop or comma between them, read in one pass. Any other writing (blanks,
// an empty or a long field, a byte above 255) is for the general split and
// its reasons: false, and `bytes` untouched.
bool ReadPlainSevenBytes(std::string_view text, decoding::SevenBytes& bytes) {
    decoding::SevenBytes read{};
    std::size_t field = 0;
    unsigned value = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        if (IsDigit(c)) {
            if (++digits > 3) {
                return false;
            }
            value = value * 10 + static_cast<unsigned>(c - '0');
        } else if (IsPunctuationSeparator(c) && digits > 0 && value <= 255 && field < 6) {
            read[field++] = static_cast<std::uint8_t>(value);
            value = 0;
            digits = 0;
        } else {
            return false;
        }
    }
    if (field != 6 || digits == 0 || value > 255) {
        return false;
    }
    read[6] = static_cast<std::uint8_t>(value);
    bytes = read;
    return true;
}

// Any writing of seven bytes: split at each separator, each field read on
// its own, the first wrong one told.
bool ParseSplitSevenBytes(std::string_view text, CardRead& read, FaultText fault) {
    std::string_view fields[7];
    const std::size_t count = SplitFields(text, fields);
    if (count != 7) {
        return fault.Refuse([&] {
            return "sept octets attendus (séparés par des points, des virgules ou des espaces), " +
                   std::to_string(count) + " trouvés";
        });
    }
    for (std::size_t i = 0; i < 7; ++i) {
        if (!ParseByte(fields[i], i, read.bytes[i], fault)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool ParseSevenBytes(std::string_view text, Job job, CardRead& read, FaultText fault) {
    if (!ReadPlainSevenBytes(text, read.bytes) && !ParseSplitSevenBytes(text, read, fault)) {
        return false;
    }
    read.form = ReadForm::SevenBytes;
    if (job == Job::Magnetic) {
        return true;
    }
    if (!CheckFrameLength(FirstField(text), read.bytes[0], decoding::WidestSevenByteFrame,
                          " dans sept octets", fault)) {
        return false;
    }
    read.frame = decoding::FrameOf(read.bytes);
    // The window reads the first N bits and ignores the rest; so do we, and
    // say so, since they usually mean a wrong length or a slip in a byte.
    std::uint64_t aligned = 0;
    for (std::size_t i = 6; i >= 1; --i) {
        aligned = (aligned << 8) | read.bytes[i];
    }
    read.bitsAfterFrame =
        (aligned & decoding::LowBits(decoding::WidestSevenByteFrame - read.frame.length)) != 0;
    return true;
}

namespace {

// Version strings (1.2.3.4.5.6.7) and phone numbers have seven groups too,
// but seldom a first one of 20 or more: no card in a log is that short.
constexpr std::uint64_t ShortestLoggedFrame = 20;

bool WrittenAsSevenBytes(const TextShape& read, const ReadSettings&) {
    return (read.Seen() & ByteSeparator) != 0;
}

bool LoggedAsSevenBytes(const TextShape& word) {
    if (word.punctuation != 6 || !OnlyOf(word.Seen(), AnyDigit | Punctuation)) {
        return false;
    }
    std::uint64_t length = 0;
    for (std::size_t i = 0; i < 3 && i < word.text.size() && IsDigit(word.text[i]); ++i) {
        length = length * 10 + static_cast<std::uint64_t>(word.text[i] - '0');
    }
    return length >= ShortestLoggedFrame;
}

bool ParseSevenBytesRead(const TextShape& shape, const ReadSettings& settings, CardRead& read,
                         FaultText fault) {
    return ParseSevenBytes(shape.text, settings.job, read, fault);
}

} // namespace

const FormEntry SevenBytesEntry{WrittenAsSevenBytes, LoggedAsSevenBytes, ParseSevenBytesRead,
                                AlwaysARead};

} // namespace twdecode::forms
