#include "input/forms/BitsForm.h"

#include "input/forms/Numbers.h"
#include "text/Utf8Text.h"

namespace twdecode::forms {

bool ParseBits(std::string_view text, CardRead& read, FaultText fault) {
    const std::string_view bits = text.substr(2);
    if (bits.empty()) {
        return fault.Refuse([&] { return "aucun bit après 0b"; });
    }
    // One pass both checks the digits and builds the value, eight at a time
    // while it can; bits beyond the 64th shift out, and such a read is
    // refused below anyway.
    std::uint64_t value = 0;
    bool binary = true;
    std::size_t i = 0;
    if constexpr (ReadsOctets) {
        for (; binary && i + 8 <= bits.size(); i += 8) {
            std::uint64_t octet = 0;
            binary = BinaryOctet(bits.data() + i, octet);
            value = (value << 8) | octet;
        }
    }
    for (; i < bits.size(); ++i) {
        const auto digit = static_cast<unsigned char>(bits[i] - '0');
        binary &= digit <= 1;
        value = (value << 1) | (digit & 1U);
    }
    if (!binary) {
        return fault.Refuse([&] { return QuotedInput(text) + " : seuls 0 et 1 suivent 0b"; });
    }
    if (bits.size() > static_cast<std::size_t>(decoding::WidestFrameLength)) {
        return fault.Refuse(
            [&] { return "longueur " + std::to_string(bits.size()) + " : au plus 64 bits"; });
    }
    read.form = ReadForm::Bits;
    read.frame = {static_cast<std::int32_t>(bits.size()), value};
    return true;
}

namespace {

// Reader tools print a 37-bit frame as plain hex, which may start with 0B
// (0B10484030, 0BD1A99C28): hex when it is not all bits and either B is a
// capital or a letter follows. A slip in a string of bits (0b1011012) stays a
// fault of the bits.
bool IsHexStartingWithB(const TextShape& shape) {
    return !OnlyOf(shape.tail, BinaryDigit) && OnlyOf(shape.tail, AnyHexDigit) &&
           (shape.text[1] == 'B' || (shape.tail & HexLetter) != 0);
}

bool WrittenAsBits(const TextShape& read, const ReadSettings&) {
    return HasBitsPrefix(read.text) && !IsHexStartingWithB(read);
}

bool LoggedAsBits(const TextShape& word) {
    return HasBitsPrefix(word.text) && word.tail != 0 && OnlyOf(word.tail, BinaryDigit);
}

bool ParseBitsRead(const TextShape& shape, const ReadSettings&, CardRead& read, FaultText fault) {
    return ParseBits(shape.text, read, fault);
}

} // namespace

const FormEntry BitsEntry{WrittenAsBits, LoggedAsBits, ParseBitsRead, AlwaysARead};

} // namespace twdecode::forms
