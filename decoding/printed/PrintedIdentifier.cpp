#include "decoding/printed/PrintedIdentifier.h"

#include "decoding/frames/Wording.h"

#include <charconv>

namespace decoding {

namespace {

constexpr std::int32_t MostHexDigits = 16;
constexpr std::int32_t CutUnderZeros = 24; // the bits a 26-bit reader keeps

std::optional<std::uint64_t> ParsedValue(std::string_view digits, int base) {
    std::uint64_t value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    if (digits.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Decimal digits alone as an identifier: 4 bytes when the number fits, 7
// when it needs more (a 7-byte UID in decimal).
std::optional<ChipIdentifier> DecimalIdentifier(std::string_view digits) {
    if (!AllDigits(digits)) {
        return std::nullopt;
    }
    const auto value = ParsedValue(digits, 10);
    if (!value) {
        return std::nullopt;
    }
    const std::int32_t bytes = *value <= LowBits(32) ? 4 : *value <= LowBits(56) ? 7 : 0;
    if (bytes == 0) {
        return std::nullopt;
    }
    return ChipIdentifier{ChipKind::Uid, bytes, *value};
}

std::uint64_t ReversedBytes(std::uint64_t value, std::int32_t bytes) {
    std::uint64_t reversed = 0;
    for (std::int32_t i = 0; i < bytes; ++i) {
        reversed = reversed << 8U | ((value >> (8U * static_cast<unsigned>(i))) & 0xFFU);
    }
    return reversed;
}

// A stretch of the read that may carry the number.
struct DataSpan {
    std::uint64_t data = 0;
    std::int32_t bits = 0;
    bool noParity = false;
};

std::vector<DataSpan> DataSpans(const FormatCatalogue& catalogue, const Frame& read) {
    std::vector<DataSpan> spans;
    if (read.length >= 3 && catalogue.Standard().Check(read).Correct()) {
        spans.push_back({(read.bits >> 1U) & LowBits(read.length - 2), read.length - 2, false});
    }
    if (read.length % 8 == 0) {
        spans.push_back({read.bits, read.length, true});
    }
    return spans;
}

// The identifier whole or cut to the span, in one byte order.
void AddChipReadings(const ChipIdentifier& chip, bool reversed, const DataSpan& span,
                     std::vector<IdentifierReading>& found) {
    const std::int32_t width = 8 * chip.bytes;
    const std::uint64_t value = reversed ? ReversedBytes(chip.value, chip.bytes) : chip.value;
    IdentifierReading reading{IdentifierReading::Source::Chip,
                              reversed,
                              0,
                              false,
                              span.noParity,
                              span.bits,
                              std::nullopt,
                              span.data};
    if (width <= span.bits && value == span.data) {
        found.push_back(reading);
        return;
    }
    // Readers that keep 24 bits of the identifier send them under zeros in
    // a wider frame too (a 34-bit reader's 00D1E24D for UID 4D:E2:D1:47).
    const std::int32_t kept = width <= span.bits ? CutUnderZeros : span.bits;
    if (kept >= width || (kept < span.bits && (span.data >> kept != 0 || span.data == 0))) {
        return;
    }
    reading.cutTo = kept;
    if ((value & LowBits(kept)) == span.data) {
        found.push_back(reading);
    } else if (kept % 8 == 0 && value >> static_cast<unsigned>(width - kept) == span.data) {
        reading.firstBits = true;
        found.push_back(reading);
    }
}

void AddHexReadings(const FormatCatalogue& catalogue, const Frame& read, std::uint64_t hex,
                    const std::vector<DataSpan>& spans, std::vector<IdentifierReading>& found) {
    FrameReadings readings;
    catalogue.Read(read, readings);
    for (const FormatReading& reading : readings.ranked) {
        if (reading.verdict != Verdict::ChecksFail && reading.Field(FieldKind::CardNumber) == hex) {
            found.push_back({IdentifierReading::Source::Hexadecimal, false, 0, false, false, 0,
                             reading.format, hex});
        }
    }
    for (const DataSpan& span : spans) {
        if (!span.noParity && span.data == hex) {
            found.push_back({IdentifierReading::Source::Hexadecimal, false, 0, false, false,
                             span.bits, std::nullopt, hex});
        }
    }
}

} // namespace

PrintedOthers OtherReadingsOf(std::string_view text) {
    const std::string_view printed = Trimmed(text);
    PrintedOthers others;
    // Decimal digits alone are the number printed in decimal, even ten of
    // them: an EM4100 ID typed as such has a hex letter, or is named by its
    // line.
    if (AllDigits(printed)) {
        others.chip = DecimalIdentifier(printed);
        others.chipFromDecimal = others.chip.has_value();
    } else if (auto em = ParseEm4100Id(printed)) {
        others.chip = em;
    } else {
        others.chip = ParseCardUid(printed);
    }
    std::string_view digits = printed;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
    }
    if (digits.size() <= MostHexDigits) {
        others.hexValue = ParsedValue(digits, 16);
    }
    return others;
}

std::vector<IdentifierReading> MatchIdentifier(const FormatCatalogue& catalogue, const Frame& read,
                                               const PrintedOthers& printed) {
    std::vector<IdentifierReading> found;
    const std::vector<DataSpan> spans = DataSpans(catalogue, read);
    if (printed.chip) {
        // EM4100 readers send the ID's bits in order; only UIDs come reversed.
        const bool mayReverse = printed.chip->kind == ChipKind::Uid;
        for (const DataSpan& span : spans) {
            AddChipReadings(*printed.chip, false, span, found);
            if (mayReverse) {
                AddChipReadings(*printed.chip, true, span, found);
            }
        }
    }
    if (printed.hexValue) {
        AddHexReadings(catalogue, read, *printed.hexValue, spans, found);
    }
    return found;
}

} // namespace decoding
