#include "input/forms/BareHexForm.h"

#include "decoding/frames/Wording.h"
#include "input/forms/CandidateOrder.h"
#include "input/forms/Numbers.h"
#include "text/Utf8Text.h"

#include <bit>

namespace twdecode::forms {

namespace {

// Reader tools put a header bit at bit 37 over frames of up to 36 bits.
constexpr std::int32_t HeaderBit = 37;
constexpr std::size_t FewestLoggedDigits = 7;

std::string_view WithoutPrefix(std::string_view text) {
    return HasHexPrefix(text) ? text.substr(2) : text;
}

// The frame under a reader header, when the value carries one.
bool FrameUnderHeader(std::uint64_t value, decoding::Frame& frame) {
    if ((value >> HeaderBit) != 1) {
        return false;
    }
    const std::uint64_t below = value & decoding::LowBits(HeaderBit);
    const auto sentinel = static_cast<std::int32_t>(std::bit_width(below)) - 1;
    if (sentinel < 1) {
        return false;
    }
    frame = {sentinel, below & decoding::LowBits(sentinel)};
    return true;
}

std::string NoLengthFits(std::string_view text, std::int32_t shortest, std::int32_t longest,
                         bool startBitTried) {
    std::string fault = QuotedInput(text) + " : ni un format connu ni la parité standard ne sont "
                                            "corrects ";
    if (shortest == longest) {
        fault += "en " + decoding::BitCount(shortest);
    } else {
        fault += "de " + std::to_string(shortest) + " à " + decoding::BitCount(longest);
    }
    if (startBitTried) {
        fault += ", ni sous un bit de début";
    }
    fault += " ; écrivez la longueur devant la valeur, comme 26:2F623AE";
    return fault;
}

} // namespace

bool ParseBareHex(std::string_view text, const decoding::FormatCatalogue& catalogue, CardRead& read,
                  FaultText fault) {
    const std::string_view digits = WithoutPrefix(text);
    if (digits.empty()) {
        return fault.Refuse([&] { return "valeur hexadécimale manquante après 0x"; });
    }
    const HexValue hex = ParseHexDigits(digits);
    if (!hex.valid) {
        return fault.Refuse([&] { return QuotedInput(text) + " : pas un nombre hexadécimal"; });
    }
    if (hex.tooWide) {
        return fault.Refuse([&] { return QuotedInput(text) + " : plus de 64 bits"; });
    }
    read.others.Clear();
    if (FrameUnderHeader(hex.value, read.frame)) {
        read.form = ReadForm::ReaderHex;
        return true;
    }
    FrameCandidates& tried = read.others;
    const auto shortest = std::max<std::int32_t>(1, std::bit_width(hex.value));
    const auto longest = static_cast<std::int32_t>(
        std::min<std::size_t>(4 * hex.digits, decoding::WidestFrameLength));
    for (std::int32_t length = shortest; length <= longest; ++length) {
        tried.Add({length, hex.value});
    }
    // Longer frames are printed with a start bit at bit N.
    const bool startBit = shortest - 1 > HeaderBit;
    if (startBit) {
        tried.Add({shortest - 1, hex.value & decoding::LowBits(shortest - 1)});
    }
    const std::size_t kept = KeepLikelyFrames(tried.Frames(), catalogue);
    if (kept == 0) {
        return fault.Refuse([&] { return NoLengthFits(text, shortest, longest, startBit); });
    }
    read.form = ReadForm::BareHex;
    read.frame = tried.Frames()[0];
    // The rest move down one place: `others` holds all but the first.
    const std::span<decoding::Frame> frames = tried.Frames();
    for (std::size_t i = 1; i < kept; ++i) {
        frames[i - 1] = frames[i];
    }
    tried.Truncate(kept - 1);
    return true;
}

namespace {

// A bare number of decimal digits is not hex: it needs the 0x prefix or one
// letter.
bool WrittenAsBareHex(const TextShape& read, const ReadSettings&) {
    return HasHexPrefix(read.text) ||
           (OnlyOf(read.Seen(), AnyHexDigit) && (read.Seen() & HexLetter) != 0);
}

// Seven hex digits or more; without 0x, a letter and a decimal digit, so
// that a word (a door name, "defaced") or a count is not taken for a read.
bool LoggedAsBareHex(const TextShape& word) {
    if (WithoutPrefix(word.text).size() < FewestLoggedDigits) {
        return false;
    }
    if (HasHexPrefix(word.text)) {
        return OnlyOf(word.tail, AnyHexDigit);
    }
    const unsigned char seen = word.Seen();
    // A short string of bits (0b1011) is not hex either.
    const bool bits = HasBitsPrefix(word.text) && OnlyOf(word.tail, BinaryDigit);
    return !bits && OnlyOf(seen, AnyHexDigit) && (seen & HexLetter) != 0 && (seen & AnyDigit) != 0;
}

bool ParseBareHexRead(const TextShape& shape, const ReadSettings& settings, CardRead& read,
                      FaultText fault) {
    return ParseBareHex(shape.text, *settings.catalogue, read, fault);
}

// The reader's header marks a read; other hex may be any number.
bool UnderReaderHeader(const CardRead& read) {
    return read.form == ReadForm::ReaderHex;
}

} // namespace

const FormEntry BareHexEntry{WrittenAsBareHex, LoggedAsBareHex, ParseBareHexRead,
                             UnderReaderHeader};

} // namespace twdecode::forms
